#include "world/data_request_screen.h"

#include <gtest/gtest.h>

#include <cstdint>

#include "runtime/input/actions.h"
#include "runtime/input/key_codes.h"
#include "runtime/input/keyboard.h"
#include "runtime/screen/display.h"
#include "runtime/screen/framebuffer.h"
#include "runtime/testing/input_testing.h"
#include "state/engine_state.h"
#include "world/tile_catalogue.h"
#include "support/test_system.h"

namespace {

class DataRequestScreenTest : public ::testing::Test {
 protected:
  void SetUp() override {
    engine = EngineState{};
    SetStartValues();
    ResetInputForTests();
    InitKeys();
  }
  void TearDown() override { ResetInputForTests(); }
};

TEST_F(DataRequestScreenTest, RequestLinesAreDrawnInYellowFromTheMiddleOfTheScreen) {
  Framebuffer& frame = BackBuffer();
  frame.width = 640;
  frame.height = 480;
  frame.pixels.assign(640 * 480, 0);
  engine.screen.screenPixelWidth = 640;
  engine.screen.screenPixelHeight = 480;
  DrawDataRequestScreen();
  int yellow = 0;
  int elsewhere = 0;
  for (int y = 0; y < 480; ++y) {
    for (int x = 0; x < 640; ++x) {
      uint32_t p = frame.pixels[y * 640 + x];
      if (p == 0) continue;
      bool inBlock = x >= 160 && y >= 240 && y < 240 + 4 * 16;
      if (inBlock && p == 0xFFFF00u) ++yellow;
      if (!inBlock) ++elsewhere;
    }
  }
  EXPECT_GT(yellow, 200);
  EXPECT_EQ(elsewhere, 0);
}

TEST_F(DataRequestScreenTest, EscapeDeclinesAndLetGoOfLRetries) {
  InjectKey(key_code::kEscape, true);
  EXPECT_FALSE(WaitForDataRequestAnswer());
  InjectKey(key_code::kEscape, false);

  // L held when the request appears, let go while it is shown.
  InjectKey(key_code::kL, true);
  PollKeys();
  ActionKeyLetGo(GameAction::kRetryData);
  InjectKey(key_code::kL, false);
  EXPECT_TRUE(WaitForDataRequestAnswer());
}

// Without a window nobody can press L or Escape: the request goes to standard error and the
// program ends at once, through its normal end, with exit code 0. (The alarm only turns a
// request that waits for ever into a failure instead of a hung test.)
TEST_F(DataRequestScreenTest, WithoutADisplayAMissingGraphicsListEndsTheProgramAtOnce) {
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  engine.config.tileFile = "/nonexistent/orbix/gfxlist.txt";
  engine.editor.selectedType = 2;
  ASSERT_EQ(DisplayShownInWindow(), 0);
  EXPECT_EXIT(
      {
        EndTestProcessAfter(60);
        LoadTileImages();
      },
      ::testing::ExitedWithCode(0),
      "NO GAMEDATA OR UNKNOWN DATA.*\n.*/nonexistent/orbix/gfxlist.txt");
}

}  // namespace
