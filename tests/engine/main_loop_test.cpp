/*
 * Drives single passes of the main loop from a reset engine record and reads their effects through
 * two sentinels: a level file path that only a level load replaces, and pointer coordinates that
 * only a pointer poll overwrites. The tests fix which build and world modes load levels or poll
 * the pointer, when a change of currentLevel is acted on, and how a quit request or Escape ends
 * the loop after the pass that saw it. They also check that leaving the FREE editor writes the
 * unsaved world to the recovery file first.
 */
#include "engine/main_loop.h"

#include <SDL2/SDL.h>
#include <gtest/gtest.h>

#include <string>

#include "runtime/base/scratch_directory.h"
#include "runtime/input/key_codes.h"
#include "runtime/input/keyboard.h"
#include "runtime/screen/display.h"
#include "runtime/testing/input_testing.h"
#include "runtime/testing/screen_testing.h"
#include "state/engine_state.h"
#include "world/object_table.h"

namespace {

// Values no poll of the pointer can produce, so a poll shows as their loss.
constexpr int kUnpolled = -123456;
// Any level load writes a real file name over this, so LevelLoaded compares against it.
const char kNoLevelLoaded[] = "no level loaded";

class MainLoopTest : public testing::Test {
 protected:
  void SetUp() override {
    engine = EngineState{};
    SetStartValues();
    ResetObjectTable();
    engine.config.gameBasePath = "LEVEL";
    engine.config.levelFileExtension = ".dll";
    engine.paths.levelFilePath = kNoLevelLoaded;
    // A loadedLevel of -1 against a currentLevel of 0 makes the first game pass load LEVEL0.dll.
    engine.flow.loadedLevel = -1;
    engine.flow.currentLevel = 0;
    engine.input.mouseX = engine.input.mouseY = kUnpolled;
  }
  static bool PointerPolled() { return engine.input.mouseX != kUnpolled; }
  static bool LevelLoaded() { return engine.paths.levelFilePath != kNoLevelLoaded; }
};

TEST_F(MainLoopTest, PassShapeFollowsBuildModeAndWorldMode) {
  const struct {
    int buildMode;
    const char* worldMode;
    bool loadsLevel;
    bool pollsPointer;
  } cases[] = {
      {0, "", true, true},         // game
      {0, "GRID", true, true},     // game, whatever the editor kind
      {1, "GRID", false, true},    // GRID editor: its palette pick sees this pass's clicks
      {1, "FREE", false, true},    // FREE editor
      {2, "FREE", false, true},    // any non-zero build mode is the editor
      {1, "grid", false, false},   // idle editor: the kind is compared exactly
      {1, "FREE ", false, false},  // idle editor
      {1, "", false, false},       // idle editor
  };
  for (const auto& c : cases) {
    // SetUp runs again for each case, so one case's loaded level or polled pointer never shows in
    // the next.
    SetUp();
    engine.config.buildMode = c.buildMode;
    engine.config.worldMode = c.worldMode;
    EXPECT_TRUE(RunMainLoopPass()) << c.buildMode << " " << c.worldMode;
    EXPECT_EQ(LevelLoaded(), c.loadsLevel) << c.buildMode << " \"" << c.worldMode << "\"";
    EXPECT_EQ(PointerPolled(), c.pollsPointer) << c.buildMode << " \"" << c.worldMode << "\"";
  }
}

TEST_F(MainLoopTest, FirstGamePassLoadsLevelZero) {
  RunMainLoopPass();
  EXPECT_EQ(engine.paths.levelFilePath, "LEVEL0.dll");
  EXPECT_EQ(engine.flow.loadedLevel, 0);
}

TEST_F(MainLoopTest, LevelChangeIsActedOnByTheNextGamePass) {
  engine.flow.loadedLevel = 0;
  // Any int is a level number, negatives included: -1000 becomes LEVEL-1000.dll.
  engine.flow.currentLevel = -1000;
  RunMainLoopPass();
  EXPECT_EQ(engine.paths.levelFilePath, "LEVEL-1000.dll");
  EXPECT_EQ(engine.flow.loadedLevel, -1000);
}

TEST_F(MainLoopTest, SameLevelLoadsNothing) {
  engine.flow.loadedLevel = 3;
  engine.flow.currentLevel = 3;
  RunMainLoopPass();
  EXPECT_FALSE(LevelLoaded());
}

TEST_F(MainLoopTest, PendingLevelChangeWaitsForTheEditorToBeLeft) {
  engine.flow.loadedLevel = 0;
  engine.flow.currentLevel = 1;
  engine.config.buildMode = 1;
  engine.config.worldMode = "FREE";
  // In the editor the change stays pending; the first game pass after buildMode returns to 0 loads
  // it.
  RunMainLoopPass();
  EXPECT_FALSE(LevelLoaded());
  engine.config.buildMode = 0;
  RunMainLoopPass();
  EXPECT_EQ(engine.paths.levelFilePath, "LEVEL1.dll");
}

TEST_F(MainLoopTest, QuitRequestEndsTheLoopAfterTheCompletedPass) {
  const char* worldModes[] = {"", "GRID", "FREE", "other"};
  for (int buildMode : {0, 1}) {
    for (const char* worldMode : worldModes) {
      SetUp();
      engine.config.buildMode = buildMode;
      engine.config.worldMode = worldMode;
      engine.flow.quitRequested = true;
      EXPECT_FALSE(RunMainLoopPass()) << buildMode << " " << worldMode;
      // The request is acted on only after the pass, so a game pass still loads its level before
      // false is returned.
      EXPECT_EQ(LevelLoaded(), buildMode == 0) << "the pass still ran";
    }
  }
}

// An editor of unknown kind draws nothing, yet it still reads the keyboard, so Escape ends it.
TEST_F(MainLoopTest, IdleEditorEndsOnEscape) {
  ResetInputForTests();
  InitKeys();
  engine.config.buildMode = 1;
  engine.config.worldMode = "NONE";
  EXPECT_TRUE(RunMainLoopPass());
  InjectKey(key_code::kEscape, true);
  // While Escape is held the pass returns false; once it is let go, passes return true again.
  EXPECT_FALSE(RunMainLoopPass());
  InjectKey(key_code::kEscape, false);
  EXPECT_TRUE(RunMainLoopPass());
  ResetInputForTests();
}

TEST_F(MainLoopTest, RunMainLoopReturnsOnceQuitIsRequested) {
  engine.flow.quitRequested = true;
  RunMainLoop();
  // The one pass that runs before the loop sees the request still loads level 0 from the SetUp
  // values.
  EXPECT_EQ(engine.flow.loadedLevel, 0);
}

// Escape or a closed window in the FREE editor: the unsaved world goes to the recovery file
// before the loop returns (and EndProgram ends the process).
TEST_F(MainLoopTest, EndingInTheFreeEditorKeepsTheUnsavedWorldFirst) {
  for (bool escape : {true, false}) {
    SetUp();
    ScratchDirectory dir;
    ResetInputForTests();
    InitKeys();
    // An off-screen screen of 64 by 64 pixels; OpenOffscreenScreen returns 1 when it opens.
    ASSERT_EQ(OpenOffscreenScreen(64, 64), 1);
    engine.config.developePath = dir.Path();
    engine.config.buildMode = 1;
    engine.config.worldMode = "FREE";
    engine.editor.editorUnsaved = true;
    if (escape) {
      InjectKey(key_code::kEscape, true);
    } else {
      SDL_Event quit{};
      quit.type = SDL_QUIT;
      ASSERT_EQ(SDL_PushEvent(&quit), 1);
    }
    testing::internal::CaptureStderr();
    RunMainLoop();
    std::string said = testing::internal::GetCapturedStderr();
    // The object table was reset in SetUp, so the recovered world holds only the file's closing
    // line.
    EXPECT_EQ(dir.Take("FDEVWORLD.recovered.dll"), "ENGINETILEINFOEND\r\n") << escape;
    EXPECT_NE(said.find("FDEVWORLD.recovered.dll"), std::string::npos) << said;
    ResetInputForTests();
    // The display is closed and the injected input cleared so the second case starts from the same
    // state as the first.
    CloseDisplay();
  }
}

}  // namespace
