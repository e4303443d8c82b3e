#include <gtest/gtest.h>

#include <limits>
#include <vector>

#include "case_names.h"
#include "sim/behaviours.h"
#include "sim/scroll_debt.h"
#include "sim_fixture.h"
#include "world/object_ids.h"

namespace {

using WorldScrollTest = SimTest;

TEST_F(WorldScrollTest, LoopingObjectsReenterAtTheOppositeEdge) {
  WorldObject left = Thing(-12, 10, 12.5f, 10);  // right edge at 0.5
  left.loopH = 1;
  WorldObject right = Thing(641, 10, 12.5f, 10);
  right.loopH = -1;
  WorldObject onEdge = Thing(640, 10);
  onEdge.loopH = -1;
  const int a = Add(left), b = Add(right), c = Add(onEdge);
  for (int i : {a, b, c}) WrapLoopH(i);
  EXPECT_EQ(Obj(a).x, 640);
  EXPECT_EQ(Obj(b).x, -12);  // nearest(-12.5), halves to even
  EXPECT_EQ(Obj(c).x, 640);
}

TEST_F(WorldScrollTest, PlayerAndFixedObjectsAreNotWorldScrolled) {
  engine.world.worldScrollH = 3;
  engine.world.worldScrollV = -2;
  const int p = Add(Player(50, 50));
  engine.sim.playerObject = p;
  const int plain = Add(Thing(50, 50));
  for (int i = 0; i <= engine.world.lastObject; ++i) ApplyWorldScroll(i);
  for (int id : {object_id::kPinnedPictureA, object_id::kPinnedPictureB, object_id::kHudPanel,
                 object_id::kGameOverBanner}) {
    WorldObject fixed = Thing(50, 50);
    fixed.id = id;
    const int f = Add(fixed);
    ApplyWorldScroll(f);
    EXPECT_EQ(Obj(f).x, 50) << "id " << id;
  }
  EXPECT_EQ(Obj(p).x, 50);
  EXPECT_EQ(Obj(plain).x, 53);
  EXPECT_EQ(Obj(plain).y, 48);
}

struct CameraCase {
  int playerX, playerY;
  int shiftX, shiftY;  // how far the others move
};

class FollowCameraTest : public SimTest, public ::testing::WithParamInterface<CameraCase> {};

// Screen 1024 x 768, d = 8: x band 256..512, y limits 96 (768 div 8) and 384 (half height).
TEST_P(FollowCameraTest, WorldShiftsToKeepThePlayerInItsBand) {
  const CameraCase& c = GetParam();
  engine.screen.screenPixelWidth = 1024;
  engine.config.screenWidth = 1024;
  engine.screen.screenPixelHeight = 768;
  engine.config.screenHeight = 768;
  WorldObject player = Player(c.playerX, c.playerY, 10, 10);
  player.dynamicScrollH = 8;
  player.velo = 2;
  const int p = Add(player);
  engine.sim.playerObject = p;
  const int other = Add(Thing(300, 300));
  WorldObject background = Thing(0, 0);
  background.stretch = 1;
  const int bg = Add(background);
  engine.sim.currentObject = other;
  FollowCamera();
  EXPECT_EQ(Obj(other).x, 300 + c.shiftX);
  EXPECT_EQ(Obj(other).y, 300 + c.shiftY);
  EXPECT_EQ(Obj(p).x, c.playerX + c.shiftX);
  EXPECT_EQ(Obj(p).y, c.playerY + c.shiftY);
  EXPECT_EQ(Obj(bg).x, 0);
}

std::string CameraName(const ::testing::TestParamInfo<CameraCase>& info) {
  return "PlayerAtX" + NumberName(info.param.playerX) + "Y" + NumberName(info.param.playerY);
}

INSTANTIATE_TEST_SUITE_P(Bands, FollowCameraTest,
                         ::testing::Values(CameraCase{255, 200, 2, 0}, CameraCase{256, 200, 0, 0},
                                           CameraCase{512, 200, 0, 0}, CameraCase{513, 200, -2, 0},
                                           CameraCase{300, 95, 0, 2}, CameraCase{300, 96, 0, 0},
                                           CameraCase{300, 374, 0, 0}, CameraCase{300, 375, 0, -2}),
                         CameraName);

TEST_F(WorldScrollTest, FollowCameraDoesNothingWhileThePlayerHasNoScrollBand) {
  WorldObject player = Player(0, 0);
  player.dynamicScrollH = 0;
  const int p = Add(player);
  engine.sim.playerObject = p;
  WorldObject starter = Thing(300, 300);
  starter.dynamicScrollH = 4;
  const int s = Add(starter);
  Update(s);
  EXPECT_EQ(Obj(s).x, 300);
  EXPECT_EQ(Obj(p).x, 0);
}

}  // namespace

// The frame counts the steps a pass owes and an object takes them when its position is
// wanted, all at once; each must land where its own scroll, pass after pass, puts it,
// whatever the step: steps that round back to the start, halves (to the even neighbour),
// axes that do not move, coordinates at the ends of the integer range, steps that are no
// number at all, and the player in the middle of the run. Some objects are settled within
// a pass, some only at the frame's end.
TEST_F(WorldScrollTest, OwedStepsLandAsEachObjectScrolledAlonePassByPass) {
  struct Scroll {
    float h, v;
    int mode;
  };
  const Scroll scrolls[] = {{-0.25f, 0, 1},
                            {0.25f, -0.25f, 1},
                            {-0.5f, 0.5f, 1},
                            {0.3f, 0, 1},
                            {0, -1.75f, 1},
                            {-0.125f, 0, 1},
                            {0.5f, -0.5f, 0},
                            {0.2f, 0, 0},
                            {3, -2, 2},
                            {1e30f, 0, 1},
                            {std::numeric_limits<float>::infinity(), 0, 1},
                            {std::numeric_limits<float>::quiet_NaN(), 0.5f, 1}};
  const int layers[] = {0, 1, 2, 3, -1, -2, 7, 100};
  const int coordinates[] = {0,
                             1,
                             -1,
                             2,
                             -3,
                             640,
                             std::numeric_limits<int>::max(),
                             std::numeric_limits<int>::min(),
                             std::numeric_limits<int>::max() - 1};
  for (const Scroll& scroll : scrolls) {
    engine.world.worldScrollH = scroll.h;
    engine.world.worldScrollV = scroll.v;
    engine.world.layerScrollUsed = scroll.mode;
    engine.objects.clear();
    engine.world.lastObject = -1;
    for (int layer : layers)
      for (int c : coordinates) {
        WorldObject o = Thing(c, -c);
        o.layer = layer;
        Add(o);
      }
    WorldObject fixed = Thing(5, 5);
    fixed.id = object_id::kHudPanel;
    Add(fixed);
    const int p = Add(Player(7, 7));
    engine.sim.playerObject = p;
    Add(Thing(9, 9));
    const std::vector<WorldObject> start = engine.objects;
    constexpr int kPasses = 3;
    for (int pass = 0; pass < kPasses; ++pass)
      for (int i = 0; i <= engine.world.lastObject; ++i) ApplyWorldScroll(i);
    const std::vector<WorldObject> alone = engine.objects;

    engine.objects = start;
    const int last = engine.world.lastObject;
    OpenScrollDebt();
    for (int pass = 0; pass < kPasses; ++pass) {
      StartScrollPass(pass);
      ScrollPassReaches(5, true);
      SettleObject(3);  // ahead of the pass's step and behind it
      SettleObject(6);
      TakeOwnScrollStep(7, true);
      ScrollPassReaches(last / 2, true);
      if (pass == 1) SettleAllObjects();
      ScrollPassReaches(last + 1, true);
    }
    CloseScrollDebt();
    for (int i = 0; i <= last; ++i) {
      EXPECT_EQ(Obj(i).x, alone[i].x)
          << "h " << scroll.h << " mode " << scroll.mode << " object " << i;
      EXPECT_EQ(Obj(i).y, alone[i].y)
          << "v " << scroll.v << " mode " << scroll.mode << " object " << i;
    }
  }
}
