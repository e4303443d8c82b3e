/*
 * Tests for the editor's key handling, driven through the EditorTest fixture, whose Tap runs one
 * EditorKeys pass with the key down and one with it up. Placement goes through Click, which calls
 * PlaceObject while the button is held and again once it is released. Each test starts from the
 * fixture's empty world, with brush type 4 at 32 x 16. The tests check undo and redo bounds, world
 * shifts, layer and palette limits, mode switching, per-tap toggles, clearing, and grid loading.
 */
#include "editor_fixture.h"
#include "runtime/input/key_codes.h"

namespace {

using EditorKeysTest = EditorTest;

// Places objects 0 to 4 at x = 100, 140, 180, 220 and 260 on y = 300, on layers 10 to 14, so later
// checks can tell the objects apart by x or layer.
void PlaceFive() {
  for (int i = 0; i < 5; ++i) {
    engine.editor.currentLayer = 10 + i;
    EditorTest::Click(100 + 40 * i, 300);
  }
}

TEST_F(EditorKeysTest, UndoStopsAtOneObjectAndRedoAtTheTop) {
  PlaceFive();
  // Undo moves lastObject from 4 to 3, and currentLayer follows to 13, the layer object 3 was
  // placed on.
  Tap(key_code::kF2);
  EXPECT_EQ(engine.world.lastObject, 3);
  EXPECT_EQ(engine.editor.currentLayer, 13);
  for (int i = 0; i < 3; ++i) Tap(key_code::kF2);
  EXPECT_EQ(engine.world.lastObject, 0);
  Tap(key_code::kF2);
  EXPECT_EQ(engine.world.lastObject, 0);
  // Ten redos stop at redoTop, which is object 4 on layer 14, however many more taps follow.
  for (int i = 0; i < 10; ++i) Tap(key_code::kF3);
  EXPECT_EQ(engine.world.lastObject, 4);
  EXPECT_EQ(engine.editor.currentLayer, 14);
}

TEST_F(EditorKeysTest, PlacingAfterUndoOverwritesTheSlotAndKeepsTheRedoTop) {
  PlaceFive();
  Tap(key_code::kF2);
  Tap(key_code::kF2);
  engine.editor.currentLayer = 1;
  Click(700, 500);
  EXPECT_EQ(engine.world.lastObject, 3);
  EXPECT_EQ(engine.objects[3].x, 700);
  // Placing after two undos writes into slot 3 but leaves redoTop at 4. A redo then brings back
  // object 4 as it was, at x = 260.
  EXPECT_EQ(engine.world.redoTop, 4);
  Tap(key_code::kF3);
  EXPECT_EQ(engine.world.lastObject, 4);
  EXPECT_EQ(engine.objects[4].x, 260) << "the undone object comes back";
}

TEST_F(EditorKeysTest, CursorKeysShiftUnstretchedObjectsByTheRoundedBrush) {
  PlaceFive();
  engine.objects[2].stretch = 1;
  engine.typeWidth[4] = 48.5f;
  // The shift is the brush width rounded to 48, so 100 becomes 148. Object 2 is marked as
  // stretched and stays at 180.
  Tap(key_code::kRight);
  EXPECT_EQ(engine.editor.editorShift, 48);
  EXPECT_EQ(engine.objects[0].x, 148);
  EXPECT_EQ(engine.objects[0].fx, 148.0f);
  EXPECT_EQ(engine.objects[2].x, 180) << "stretched backgrounds stay";
  Tap(key_code::kLeft);
  EXPECT_EQ(engine.objects[0].x, 100);
  engine.typeHeight[4] = 16;
  Tap(key_code::kUp);
  // Up moves by the brush height of 16, from y = 300 to 284.
  EXPECT_EQ(engine.objects[0].y, 284);
}

// A world file may hold coordinates near the integer limits: a shift wraps there.
TEST_F(EditorKeysTest, ShiftsNearTheIntLimitsWrap) {
  Click(100, 300);
  Click(140, 300);
  engine.objects[0].x = 2147483647 - 10;
  engine.objects[1].y = -2147483647 - 1 + 5;
  Tap(key_code::kRight);
  // With the brush width of 32, INT_MAX - 10 + 32 passes the limit by 22 and wraps to INT_MIN +
  // 21.
  EXPECT_EQ(engine.objects[0].x, -2147483647 - 1 + 21);
  EXPECT_EQ(engine.objects[0].fx, static_cast<float>(-2147483647 - 1 + 21));
  engine.typeHeight[4] = 16;
  Tap(key_code::kUp);
  // With the brush height of 16, INT_MIN + 5 - 16 wraps to INT_MAX - 10.
  EXPECT_EQ(engine.objects[1].y, 2147483647 - 10);
}

TEST_F(EditorKeysTest, LayerKeysStayWithin0And64) {
  struct Case {
    int key, from, topBefore, to, topAfter;
  };
  // Fields are the key, the layer before, topLayer before, the layer after and topLayer after. The
  // layer is clamped to 0..64, and topLayer only rises, to meet a raised layer: PageUp from 7 with
  // a top of 5 makes both 8.
  const Case cases[] = {
      {key_code::kPageUp, 64, 64, 64, 64}, {key_code::kPageDown, 0, 3, 0, 3},
      {key_code::kPageUp, 7, 5, 8, 8},     {key_code::kPageUp, 2, 9, 3, 9},
      {key_code::kPageDown, 1, 3, 0, 3},
  };
  for (const Case& c : cases) {
    engine.editor.currentLayer = c.from;
    engine.world.topLayer = c.topBefore;
    Tap(c.key);
    EXPECT_EQ(engine.editor.currentLayer, c.to) << c.key << " from " << c.from;
    EXPECT_EQ(engine.world.topLayer, c.topAfter) << c.key << " from " << c.from;
  }
}

TEST_F(EditorKeysTest, PaletteScrollKeysNeverGoBelowZero) {
  Tap(key_code::kF8);
  EXPECT_EQ(engine.editor.paletteFirst, 1);
  Tap(key_code::kF7);
  EXPECT_EQ(engine.editor.paletteFirst, 0);
  Tap(key_code::kF7);
  EXPECT_EQ(engine.editor.paletteFirst, 0);
}

TEST_F(EditorKeysTest, F9SwitchesModesAndTheNewModesKeysApplyInTheSamePass) {
  engine.config.buildMode = 0;
  engine.flow.currentLevel = 0;
  Tap(key_code::kF9);
  EXPECT_EQ(engine.config.buildMode, 1);
  // Released in the editor, the space bar neither fires nor starts the game.
  Tap(key_code::kSpace);
  EXPECT_EQ(engine.flow.currentLevel, 0);
  // Space goes down in the pass that sees F9 come up. Its release in the following pass, with the
  // game's keys active, fires and starts level 1.
  InjectKey(key_code::kF9, true);
  EditorKeys();
  InjectKey(key_code::kF9, false);
  InjectKey(key_code::kSpace, true);
  EditorKeys();
  InjectKey(key_code::kSpace, false);
  EditorKeys();
  EXPECT_EQ(engine.config.buildMode, 0);
  EXPECT_EQ(engine.sim.keyFireState, 1);
  EXPECT_EQ(engine.flow.currentLevel, 1) << "space released on the title starts level 1";
  EditorKeys();
  EXPECT_EQ(engine.sim.keyFireState, 0) << "fire lasts for the pass of the release only";
}

TEST_F(EditorKeysTest, PauseTogglesOncePerPressInEitherMode) {
  for (int mode : {1, 0}) {
    engine.config.buildMode = mode;
    engine.sim.simulationRunning = true;
    // Each mode begins with the simulation running, so a single tap must leave it stopped, not
    // toggled twice.
    Tap(key_code::kPause);
    EXPECT_EQ(engine.sim.simulationRunning, 0) << "mode " << mode;
  }
}

// G flips smoothing once per tap however many passes the key is held down.
TEST_F(EditorKeysTest, GameKeysSteerAndGFlipsFilteringOncePerTap) {
  engine.config.buildMode = 0;
  InjectKey(key_code::kLeft, true);
  InjectKey(key_code::kG, true);
  EditorKeys();
  EXPECT_EQ(engine.sim.playerMoveX, -1);
  // Holding G for several passes does not flip filtering; only the pass that sees it come up does.
  for (int held = 1; held <= 4; ++held) {
    EditorKeys();
    EXPECT_EQ(engine.editor.quadFiltering, 0) << "still held after " << held << " passes";
  }
  InjectKey(key_code::kLeft, false);
  InjectKey(key_code::kG, false);
  EditorKeys();
  EXPECT_EQ(engine.editor.quadFiltering, 1) << "the release flips it";
  EditorKeys();
  EXPECT_EQ(engine.editor.quadFiltering, 1) << "once";
  for (int passes : {1, 2, 3}) {
    // Each tap, however long it is held, flips filtering once from its previous value.
    const int before = engine.editor.quadFiltering;
    InjectKey(key_code::kG, true);
    for (int i = 0; i < passes; ++i) EditorKeys();
    InjectKey(key_code::kG, false);
    EditorKeys();
    EditorKeys();
    EXPECT_EQ(engine.editor.quadFiltering, 1 - before) << "a tap held for " << passes << " passes";
  }
}

TEST_F(EditorKeysTest, ClearingKeepsPaletteQuadsSoTheTypeStaysPlaceable) {
  PlaceFive();
  // F4 empties the world and the redo stack, but the palette quad of type 4 must survive for the
  // click below to place it.
  Tap(key_code::kF4);
  EXPECT_EQ(engine.world.lastObject, -1);
  EXPECT_EQ(engine.world.redoTop, 0);
  EXPECT_TRUE(QuadExists(engine.typeQuad[4]));
  Click(300, 300);
  EXPECT_EQ(engine.world.lastObject, 0) << "the same type can be placed after F4";
}

TEST_F(EditorKeysTest, ClearingFreesTheQuadsObjectsOwn) {
  Click(300, 300);
  auto image = std::make_unique<Image>();
  image->width = image->height = 4;
  image->mode = 5;
  image->pixels.assign(16, 0xFFFFFFFFu);
  int owned = MakeQuad(-1, StoreImage(-1, std::move(image)));
  ASSERT_TRUE(QuadExists(owned));
  engine.objects[0].quad = owned;
  // The quad is handed to object 0, so removing all objects must free it.
  RemoveAllObjects();
  EXPECT_FALSE(QuadExists(owned));
}

TEST_F(EditorKeysTest, GridTypingLoadsOnlyOnALoneL) {
  // LoadGridWorld clears the world; a world of one object tells whether it ran.
  struct Case {
    const char* what;
    std::vector<int> keys;
    bool loads;
  };
  const Case cases[] = {
      {"l", {key_code::kL}, true},
      {"l and a", {key_code::kL, key_code::kA}, false},
      {"nothing", {}, false},
  };
  for (const Case& c : cases) {
    // Setting lastObject to 0 gives a one-object world. LoadGridWorld clearing it to -1 is the
    // sign that the load ran.
    engine.world.lastObject = 0;
    for (int k : c.keys) InjectKey(k, true);
    GridModeKeys();
    for (int k : c.keys) InjectKey(k, false);
    GridModeKeys();
    EXPECT_EQ(engine.world.lastObject == -1, c.loads) << c.what;
    EXPECT_EQ(engine.editor.editorShift, 0);
  }
}

}  // namespace
