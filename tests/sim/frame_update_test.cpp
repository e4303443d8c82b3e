/*
 * Runs UpdateFrame and RunFrames over small fixture worlds and checks both the media calls
 * recorded in mediaCalls, in order, and the objects' state afterwards. For one object, the calls
 * go shadow copy, then reflection copy, then the sized main image with the ordinary blend and the
 * object's transparency. Other cases cover the background fill for worlds of zero or one object,
 * the separate draw and update bands at the screen edges, world scroll per layer pass, build mode
 * and held frames, and the parsing of post-effect text into a blend pair. Many cases add a second
 * object only so that the world does not hold exactly one object, which would add an olive Fill.
 */
#include <gtest/gtest.h>

#include "case_names.h"
#include "runtime/base/services.h"
#include "runtime/draw/blend_codes.h"
#include "sim/frame_update.h"
#include "sim_fixture.h"
#include "world/object_ids.h"

namespace {

using FrameUpdateTest = SimTest;
using Call = MediaCall;

TEST_F(FrameUpdateTest, PlainObjectIsSizedThenDrawnWithAlphaBlending) {
  WorldObject o = Thing(20, 30, 12.5f, 7);
  o.quad = 4;
  o.transparency = 200;
  Add(o);
  // The second object keeps the world from holding exactly one object, whose olive Fill would come
  // first.
  Add(Thing(0, 0));
  UpdateFrame();
  ASSERT_GE(mediaCalls.size(), 3u);
  EXPECT_EQ(mediaCalls[0], (Call{Call::Resize, 4, 12, 7}));  // 12.5 rounds to even
  EXPECT_EQ(mediaCalls[1],
            (Call{Call::Blend, blend_code::kSourceAlpha, blend_code::kInverseSourceAlpha}));
  // Quad 4 is drawn at its position, with its transparency of 200 as the last value.
  EXPECT_EQ(mediaCalls[2], (Call{Call::Draw, 4, 20, 30, 200}));
}

TEST_F(FrameUpdateTest, ShadowAndReflectionCopiesComeBeforeTheMainImage) {
  WorldObject o = Thing(100, 50, 10, 20);
  o.shadow = 100;
  o.shadowZoom = 2;
  o.shadowOffsetX = 3;
  o.shadowOffsetY = -4;
  o.reflection = 55;
  o.rotate = 5;
  Add(o);
  Add(Thing(0, 0));
  engine.config.buildMode = 1;  // only the drawing
  UpdateFrame();
  // Shadow: zoom 2 doubles 10 by 20 to 20 by 40, the offsets move it to 103,46, and its alpha is
  // 255 minus the shadow of 100, giving 155. Reflection: drawn at 14 by 24 with 255 minus 55,
  // giving 200. The size then goes back to 10 by 20 before the ordinary blend and the main draw at
  // 255.
  const std::vector<Call> expected = {
      {Call::Blend, blend_code::kInverseSourceAlpha, blend_code::kDestinationColour},
      {Call::Resize, 1, 20, 40},
      {Call::Turn, 1, 5, 0},
      {Call::Draw, 1, 103, 46, 155},
      {Call::Blend, blend_code::kBothInverseSourceAlpha, blend_code::kOne},
      {Call::Resize, 1, 14, 24},
      {Call::Turn, 1, 5, 1},
      {Call::Draw, 1, 100, 50, 200},
      {Call::Resize, 1, 10, 20},
      {Call::Blend, blend_code::kSourceAlpha, blend_code::kInverseSourceAlpha},
      {Call::Draw, 1, 100, 50, 255}};
  ASSERT_GE(mediaCalls.size(), expected.size());
  EXPECT_EQ(std::vector<Call>(mediaCalls.begin(), mediaCalls.begin() + expected.size()), expected);
}

TEST_F(FrameUpdateTest, ShadowWithoutZoomKeepsTheQuadSizeAndOffScreenShadowOnlySetsBlend) {
  WorldObject zoomless = Thing(10, 10);
  zoomless.shadow = 10;
  Add(zoomless);
  WorldObject offScreen = Thing(-50, 10);
  offScreen.shadow = 10;
  Add(offScreen);
  engine.config.buildMode = 1;
  UpdateFrame();
  // The zoomless shadow has no Resize or Turn and is drawn at the object's place with 255 minus
  // 10, giving 245. The object at -50, ten pixels wide, ends left of the screen: its shadow only
  // sets the blend, and its main image is neither sized nor drawn.
  const std::vector<Call> expected = {
      {Call::Blend, blend_code::kInverseSourceAlpha, blend_code::kDestinationColour},
      {Call::Draw, 1, 10, 10, 245},
      {Call::Resize, 1, 10, 10},
      {Call::Blend, blend_code::kSourceAlpha, blend_code::kInverseSourceAlpha},
      {Call::Draw, 1, 10, 10, 255},
      {Call::Blend, blend_code::kInverseSourceAlpha, blend_code::kDestinationColour}};
  EXPECT_EQ(mediaCalls, expected);
}

// A world of no object is cleared to black, so that it does not go on showing the frame of
// the world before it; a world of exactly one object gets the olive background.
TEST_F(FrameUpdateTest, BlackForNoObjectOliveForExactlyOne) {
  UpdateFrame();  // empty world
  ASSERT_EQ(CallsOf(Call::Fill).size(), 1u);
  // Fill 0 is the black of the empty world.
  EXPECT_EQ(CallsOf(Call::Fill)[0], (MediaCall{Call::Fill, 0}));
  mediaCalls.clear();
  Add(Thing(10, 10));
  UpdateFrame();
  EXPECT_EQ(CallsOf(Call::Fill).size(), 1u);
  // With a second object the world no longer gets any fill.
  Add(Thing(30, 10));
  mediaCalls.clear();
  UpdateFrame();
  EXPECT_TRUE(CallsOf(Call::Fill).empty());
}

// A clear colour from the map settings starts every frame, whatever the world holds, and
// takes the olive's place.
TEST_F(FrameUpdateTest, ClearColourStartsEveryFrameInsteadOfTheOlive) {
  engine.config.clearColourSet = true;
  // The same single Fill must come first whether the world holds none, one or two objects.
  engine.config.clearColour = PackColour(0, 0, 40);
  const std::vector<Call> fill = {{Call::Fill, PackColour(0, 0, 40)}};
  for (int objects = 0; objects < 3; ++objects) {
    SCOPED_TRACE(objects);
    if (objects > 0) Add(Thing(10 + 20 * objects, 10));
    mediaCalls.clear();
    UpdateFrame();
    EXPECT_EQ(CallsOf(Call::Fill), fill);
    ASSERT_FALSE(mediaCalls.empty());
    EXPECT_EQ(mediaCalls.front(), fill.front()) << "before anything is drawn";
  }
}

// Drawn and updated: "moved" means ApplyMove ran, so the object was updated.
struct BandCase {
  // Position and size of the probe object; drawn and updated are the expected outcomes.
  int x, y;
  float width, height;
  bool drawn, updated;
};

class BandTest : public SimTest, public ::testing::WithParamInterface<BandCase> {};

TEST_P(BandTest, DrawBandIncludesFarEdgesUpdateBandExcludesThem) {
  const BandCase& c = GetParam();
  WorldObject o = Thing(c.x, c.y, c.width, c.height);
  o.moveV = 0.0001f;  // switches ApplyMove on without moving anything
  o.transparency = 77;
  Add(o);
  Add(Thing(300, 300));
  // Two live objects lower the ticker by two, whatever the band.
  const int ticksBefore = engine.sim.tickCountdown;
  UpdateFrame();
  bool drawn = false;
  // The probe's draw is picked out by its transparency of 77.
  for (const Call& call : CallsOf(Call::Draw)) drawn = drawn || call.d == 77;
  EXPECT_EQ(drawn, c.drawn);
  // The ticker counts every live object of the layer, in the band or not.
  EXPECT_EQ(engine.sim.tickCountdown, ticksBefore - 2);
  // An object outside the update band is not fired for either: the enemy-fire counter
  // counts the band's objects only.
  EXPECT_EQ(engine.sim.enemyFireCounter, c.updated ? 2 : 1);
}

std::string BandName(const ::testing::TestParamInfo<BandCase>& info) {
  const BandCase& c = info.param;
  return "X" + NumberName(c.x) + "Y" + NumberName(c.y) + "Size" + NumberName(c.width) + "x" +
         NumberName(c.height);
}

// Worked edges: at x 640 the object touches the right edge, so it is drawn but not updated, and at
// 641 it is neither. At -10 with width 10 its right edge is 0 and it is neither, while a width of
// 10.5 puts the right edge at 0.5, inside both bands. The y rows mirror this using height.
INSTANTIATE_TEST_SUITE_P(
    Edges, BandTest,
    ::testing::Values(BandCase{100, 100, 10, 10, true, true},
                      BandCase{640, 100, 10, 10, true, false},  // on the right edge
                      BandCase{100, 400, 10, 10, true, false},  // on the bottom edge
                      BandCase{641, 100, 10, 10, false, false},
                      BandCase{-10, 100, 10, 10, false, false},  // right edge at 0
                      BandCase{-10, 100, 10.5f, 10, true, true},
                      BandCase{100, -10, 10, 10, false, false},
                      BandCase{100, -10, 10, 10.5f, true, true}),
    BandName);

TEST_F(FrameUpdateTest, BuildModeDrawsButNothingMovesOrScrolls) {
  WorldObject mover = Thing(100, 100);
  mover.moveH = 3;
  const int i = Add(mover);
  Add(Thing(200, 100));
  engine.world.worldScrollH = -2;
  engine.config.buildMode = 1;
  RunFrames(3);
  EXPECT_EQ(Obj(i).x, 100);
  // Three frames of two objects give six draws, while the mover keeps x 100 and the ticker stays
  // at its starting 1000.
  EXPECT_EQ(CallsOf(Call::Draw).size(), 6u);
  EXPECT_EQ(engine.sim.tickCountdown, 1000);
}

TEST_F(FrameUpdateTest, PauseOrAWindowInTheBackgroundDrawsWithoutMovingOrFading) {
  const struct {
    const char* hold;
    int simulationRunning;
    int8_t focusHold;
  } cases[] = {{"Pause", 0, 0}, {"lost focus", 1, 1}, {"both", 0, 1}};
  for (const auto& c : cases) {
    // SetUp runs again per case, so each kind of hold starts from a fresh world.
    SetUp();
    WorldObject mover = Thing(100, 100);
    mover.moveH = 3;
    const int i = Add(mover);
    engine.world.worldScrollH = -2;
    engine.sim.touchFade = 99;
    engine.sim.simulationRunning = c.simulationRunning;
    engine.sim.focusHold = c.focusHold;
    RunFrames(2);
    EXPECT_EQ(Obj(i).x, 100) << c.hold;
    // Even in a held frame touchFade is cleared, and the mover is drawn at 100 with full alpha.
    EXPECT_EQ(engine.sim.touchFade, 0) << c.hold;
    EXPECT_EQ(CallsOf(Call::Draw).back(), (Call{Call::Draw, 1, 100, 100, 255})) << c.hold;
  }
}

TEST_F(FrameUpdateTest, WorldScrollRunsOncePerLayerPassForEveryObject) {
  // topLayer 2 gives three layer passes per frame, and the scroll step is applied on each of them.
  engine.world.topLayer = 2;
  engine.world.worldScrollH = -1.5f;
  const int plain = Add(Thing(300, 100));
  WorldObject dormant = Thing(300, 150);
  dormant.active = 0;
  const int sleeping = Add(dormant);
  WorldObject missing = Thing(300, 200);
  missing.quad = 0;
  const int noQuad = Add(missing);
  WorldObject banner = Thing(300, 250);
  banner.id = object_id::kGameOverBanner;
  const int fixed = Add(banner);
  WorldObject background = Thing(300, 300);
  background.stretch = 1;
  const int stretched = Add(background);
  UpdateFrame();
  // Three steps of -1.5, each rounded with halves to even: 298.5, 296.5, 294.5.
  const int expected = 294;
  EXPECT_EQ(Obj(plain).x, expected);
  // Dormant and quadless objects are scrolled too; only the game-over banner keeps its place.
  EXPECT_EQ(Obj(sleeping).x, expected);
  EXPECT_EQ(Obj(noQuad).x, expected);
  EXPECT_EQ(Obj(fixed).x, 300);
  EXPECT_EQ(Obj(stretched).x, 0);  // stretched to the screen by its own update
}

TEST_F(FrameUpdateTest, WorldScrollBelowHalfAPixelMovesNothingAndLayersGiveParallax) {
  // A scroll of 0.4 rounds back to the same position every frame, so five frames leave x at 100.
  engine.world.worldScrollH = 0.4f;
  const int slow = Add(Thing(100, 100));
  RunFrames(5);
  EXPECT_EQ(Obj(slow).x, 100);

  engine.world.worldScrollH = -1;
  // With layer scroll on, layer 0 stays put and layer 2 moves by twice the world scroll on each
  // pass.
  engine.world.layerScrollUsed = 1;
  engine.world.topLayer = 2;
  WorldObject back = Thing(100, 50);
  back.layer = 0;
  WorldObject far = Thing(100, 50);
  far.layer = 2;
  const int b = Add(back), f = Add(far);
  UpdateFrame();
  EXPECT_EQ(Obj(b).x, 100);
  EXPECT_EQ(Obj(f).x, 94);  // 2 pixels per pass, 3 passes
}

TEST_F(FrameUpdateTest, LayersAreComparedAsBytesAndDrawnBackToFront) {
  // topLayer 1 gives passes for layers 0 and 1.
  engine.world.topLayer = 1;
  WorldObject front = Thing(10, 10);
  front.layer = 1;
  front.transparency = 101;
  WorldObject wrapped = Thing(10, 10);
  wrapped.layer = 256;  // the same byte as layer 0
  wrapped.transparency = 100;
  Add(front);
  Add(wrapped);
  UpdateFrame();
  const std::vector<Call> draws = CallsOf(Call::Draw);
  ASSERT_EQ(draws.size(), 2u);
  // The layer-256 object, with transparency 100, is drawn first in the back pass, and layer 1
  // follows.
  EXPECT_EQ(draws[0].d, 100);
  EXPECT_EQ(draws[1].d, 101);
}

TEST_F(FrameUpdateTest, ObjectsWithoutQuadOrLifeAreNeitherDrawnNorUpdated) {
  WorldObject noQuad = Thing(10, 10);
  noQuad.quad = 0;
  noQuad.moveH = 2;
  WorldObject dormant = Thing(10, 10);
  dormant.active = 0;
  dormant.moveH = 2;
  const int a = Add(noQuad), b = Add(dormant);
  UpdateFrame();
  EXPECT_TRUE(CallsOf(Call::Draw).empty());
  EXPECT_EQ(Obj(a).x, 10);
  EXPECT_EQ(Obj(b).x, 10);
  // Neither object counts as live, so the ticker keeps its starting 1000.
  EXPECT_EQ(engine.sim.tickCountdown, 1000);
}

TEST_F(FrameUpdateTest, FlickerShrinksTheDrawnSizeByUpToFlirePixels) {
  WorldObject o = Thing(10, 10, 40, 30);
  o.flire = 3;
  Add(o);
  Add(Thing(100, 100));
  bool widthCut = false, heightCut = false;
  // Over fifty frames, the first Resize carries the full 40 by 30, and the second stays within 3
  // pixels below it on each axis. Each axis must be cut at least once.
  for (int frame = 0; frame < 50; ++frame) {
    mediaCalls.clear();
    UpdateFrame();
    const std::vector<Call> sizes = CallsOf(Call::Resize);
    ASSERT_GE(sizes.size(), 2u);
    EXPECT_EQ(sizes[0], (Call{Call::Resize, 1, 40, 30}));
    EXPECT_GE(sizes[1].b, 37);
    EXPECT_LE(sizes[1].b, 40);
    EXPECT_GE(sizes[1].c, 27);
    EXPECT_LE(sizes[1].c, 30);
    widthCut = widthCut || sizes[1].b < 40;
    heightCut = heightCut || sizes[1].c < 30;
  }
  EXPECT_TRUE(widthCut && heightCut);
}

TEST_F(FrameUpdateTest, ShadowTurnResetsTheSpinWhileReflectionAddsToIt) {
  WorldObject o = Thing(10, 10);
  o.rotate = 4;
  o.shadow = 1;
  o.reflection = 1;
  Add(o);
  Add(Thing(100, 100));
  UpdateFrame();
  const std::vector<Call> turns = CallsOf(Call::Turn);
  // Three Turn calls all carry spin 4: the first has 0 as its last value and the other two have 1.
  const std::vector<Call> expected = {
      {Call::Turn, 1, 4, 0}, {Call::Turn, 1, 4, 1}, {Call::Turn, 1, 4, 1}};
  EXPECT_EQ(turns, expected);
}

TEST_F(FrameUpdateTest, TouchFadeIsTakenOffTheMainDraw) {
  WorldObject player = Player(100, 100);
  const int p = Add(player);
  WorldObject glass = Thing(105, 100);
  glass.collision = 1;
  glass.touchTransparency = 120;
  Add(glass);
  engine.sim.playerObject = p;
  UpdateFrame();
  // The player touching the glass is drawn first, with 255 minus the touchTransparency of 120,
  // giving 135.
  EXPECT_EQ(CallsOf(Call::Draw).front().d, 255 - 120);
}

struct PostEffectCase {
  // The effect text, whether it must produce a Blend call, and the expected source and
  // destination.
  const char* text;
  bool sets;
  int source, destination;
};

class PostEffectTest : public SimTest, public ::testing::WithParamInterface<PostEffectCase> {};

TEST_P(PostEffectTest, BlendPairFromTheEffectText) {
  const PostEffectCase& c = GetParam();
  ApplyPostEffect(c.text);
  if (c.sets) {
    EXPECT_EQ(mediaCalls, (std::vector<Call>{{Call::Blend, c.source, c.destination}}));
  } else {
    EXPECT_TRUE(mediaCalls.empty());
  }
}

std::string PostEffectName(const ::testing::TestParamInfo<PostEffectCase>& info) {
  return "Text" + TextName(info.param.text);
}

// The text is read as two numbers around an x, and spaces before a number are allowed. A zero on
// either side, a missing x, letters or a missing number produce no call.
INSTANTIATE_TEST_SUITE_P(
    Texts, PostEffectTest,
    ::testing::Values(PostEffectCase{"5x2", true, 5, 2}, PostEffectCase{" 13x 9", true, 13, 9},
                      PostEffectCase{"0x2", false, 0, 0}, PostEffectCase{"5x0", false, 0, 0},
                      PostEffectCase{"52", false, 0, 0}, PostEffectCase{"axb", false, 0, 0},
                      PostEffectCase{"x", false, 0, 0}),
    PostEffectName);

TEST_F(FrameUpdateTest, PostEffectOfTheObjectFollowsTheOrdinaryBlend) {
  WorldObject o = Thing(10, 10);
  o.postEffect = "5x2";
  Add(o);
  Add(Thing(100, 100));
  // The object's post effect adds a second Blend right after the ordinary source-alpha pair.
  UpdateFrame();
  const std::vector<Call> blends = CallsOf(Call::Blend);
  ASSERT_GE(blends.size(), 2u);
  EXPECT_EQ(blends[0],
            (Call{Call::Blend, blend_code::kSourceAlpha, blend_code::kInverseSourceAlpha}));
  EXPECT_EQ(blends[1], (Call{Call::Blend, blend_code::kSourceAlpha, blend_code::kOne}));
}

}  // namespace
