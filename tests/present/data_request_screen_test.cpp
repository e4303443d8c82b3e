/*
 * Tests the data request screen: where and in what colour its lines are drawn, how the retry
 * prompt answers Escape and a released L, and that Escape at a missing graphics list ends the
 * process. Before each test the fixture resets the engine, sets start values, clears injected
 * input and sets up the keys; after each test it clears injected input again.
 */
#include "present/data_request_screen.h"

#include <gtest/gtest.h>

#include <cstdint>

#include "engine/engine_state.h"
#include "runtime/input/keyboard.h"
#include "runtime/screen/framebuffer.h"
#include "runtime/testing/input_testing.h"
#include "world/tile_catalogue.h"

namespace {

constexpr int kEscape = 0x01;
constexpr int kL = 0x26;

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
  engine.screenPixelWidth = 640;
  engine.screenPixelHeight = 480;
  DrawDataRequestScreen();
  int yellow = 0;
  int elsewhere = 0;
  for (int y = 0; y < 480; ++y) {
    for (int x = 0; x < 640; ++x) {
      uint32_t p = frame.pixels[y * 640 + x];
      if (p == 0) continue;
      // Yellow counts only from x 160 and within rows 240 to 303, four lines of 16 pixels; any
      // nonblack pixel outside that block counts against the screen.
      bool inBlock = x >= 160 && y >= 240 && y < 240 + 4 * 16;
      if (inBlock && p == 0xFFFF00u) ++yellow;
      if (!inBlock) ++elsewhere;
    }
  }
  EXPECT_GT(yellow, 200);
  EXPECT_EQ(elsewhere, 0);
}

TEST_F(DataRequestScreenTest, EscapeDeclinesAndLetGoOfLRetries) {
  InjectKey(kEscape, true);
  EXPECT_FALSE(AskToRetryGameData());
  InjectKey(kEscape, false);

  // L held when the request appears, let go while it is shown.
  InjectKey(kL, true);
  PollKeys();
  KeyLetGo(kL);
  InjectKey(kL, false);
  EXPECT_TRUE(AskToRetryGameData());
}

TEST_F(DataRequestScreenTest, EscapeAtAMissingGraphicsListEndsTheProgram) {
  // The threadsafe style runs the dying call in a freshly started child process.
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  engine.tileFile = "/nonexistent/orbix/gfxlist.txt";
  engine.selectedType = 2;
  InjectKey(kEscape, true);
  // Escape is already held when the request appears, so the load must leave through a normal exit
  // with code 0.
  EXPECT_EXIT(LoadTileImages(), ::testing::ExitedWithCode(0), "");
}

}  // namespace
