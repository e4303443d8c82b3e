// The screen as tests and CI see it: SDL's dummy driver, so every screen is off-screen.
#include "runtime/draw/frame_present.h"
#include "runtime/screen/display.h"

#include <SDL2/SDL.h>
#include <gtest/gtest.h>

#include "case_names.h"
#include "runtime/base/services.h"
#include "runtime/input/key_codes.h"
#include "runtime/input/keyboard.h"
#include "runtime/screen/event_pump.h"
#include "runtime/screen/framebuffer.h"
#include "runtime/screen/windows.h"
#include "runtime/testing/input_testing.h"
#include "runtime/testing/screen_testing.h"

namespace {

// Each test starts the window and display systems afresh and closes all windows and the display
// afterwards, so a screen opened in one test does not carry into the next.
class DisplayTest : public ::testing::Test {
 protected:
  void SetUp() override {
    InitWindowSystem();
    InitDisplaySystem();
  }
  void TearDown() override {
    CloseAllWindows();
    CloseDisplay();
  }
};

TEST_F(DisplayTest, FillUsesTheFramebufferLayout) {
  ASSERT_EQ(OpenOffscreenScreen(4, 3), 1);
  FillBackBuffer(PackColour(0x12, 0x34, 0x56));
  // Pixels read back as 0x00RRGGBB with a zero top byte. A coordinate past the width reads 0
  // instead of failing.
  EXPECT_EQ(FramebufferPixel(0, 0), 0x00123456u);
  EXPECT_EQ(FramebufferPixel(3, 2), 0x00123456u);
  EXPECT_EQ(FramebufferPixel(4, 0), 0u);  // outside
}

TEST_F(DisplayTest, MonitorsOutOfRangeHaveNoSize) {
  // A monitor index outside the counted range, negative ones included, reports a size of 0.
  ASSERT_GE(CountDesktops(), 1);
  EXPECT_GT(DesktopPixelWidth(0), 0);
  EXPECT_GT(DesktopPixelHeight(0), 0);
  EXPECT_EQ(DesktopPixelWidth(5), 0);
  EXPECT_EQ(DesktopPixelHeight(5), 0);
  EXPECT_EQ(DesktopPixelWidth(-1), 0);
}

struct FullscreenCase {
  int width, height, depth;
  // The first three fields are the requested size and depth. The rest are the expected result, the
  // back buffer size and the reported colour depth.
  int result, framebufferWidth, framebufferHeight, colourDepth;
};

class FullscreenOpen : public DisplayTest, public ::testing::WithParamInterface<FullscreenCase> {};

TEST_P(FullscreenOpen, SizesTheFramebufferAndDepth) {
  const FullscreenCase& c = GetParam();
  EXPECT_EQ(OpenDisplayFullscreen(c.width, c.height, c.depth, "orBix"), c.result);
  EXPECT_EQ(BackBuffer().width, c.framebufferWidth);
  EXPECT_EQ(BackBuffer().height, c.framebufferHeight);
  EXPECT_EQ(BackBuffer().pixels.size(), size_t(c.framebufferWidth) * size_t(c.framebufferHeight));
  EXPECT_EQ(ScreenColourDepth(), c.colourDepth);
}

std::string FullscreenName(const ::testing::TestParamInfo<FullscreenCase>& info) {
  const FullscreenCase& c = info.param;
  return NumberName(c.width) + "x" + NumberName(c.height) + "At" + NumberName(c.depth) + "Bits";
}

// Depths 32, 16 and 15 are kept, but 8 falls back to 32. Values above 65536 keep only their low 16
// bits, so 65536 + 320 opens at width 320 and 65536 + 16 at depth 16. A width of 0 or 20000 fails
// with 0 and leaves an empty back buffer, yet the depth still reads 32.
INSTANTIATE_TEST_SUITE_P(Display, FullscreenOpen,
                         ::testing::Values(FullscreenCase{320, 200, 32, 1, 320, 200, 32},
                                           FullscreenCase{320, 200, 16, 1, 320, 200, 16},
                                           FullscreenCase{320, 200, 15, 1, 320, 200, 15},
                                           FullscreenCase{320, 200, 8, 1, 320, 200, 32},
                                           FullscreenCase{65536 + 320, 200, 65536 + 16, 1, 320, 200,
                                                          16},  // 16-bit values
                                           FullscreenCase{0, 200, 32, 0, 0, 0, 32},
                                           FullscreenCase{20000, 200, 32, 0, 0, 0, 32}),
                         FullscreenName);

TEST_F(DisplayTest, OpeningAgainReplacesTheScreen) {
  // The second open takes over the size and depth of the first, and CloseDisplay empties the back
  // buffer.
  ASSERT_EQ(OpenDisplayFullscreen(320, 200, 16, "first"), 1);
  ASSERT_EQ(OpenDisplayFullscreen(64, 48, 32, "second"), 1);
  EXPECT_EQ(BackBuffer().width, 64);
  EXPECT_EQ(ScreenColourDepth(), 32);
  CloseDisplay();
  EXPECT_EQ(BackBuffer().width, 0);
  EXPECT_TRUE(BackBuffer().pixels.empty());
}

TEST_F(DisplayTest, WindowNumbersAndHandlesOpenAWindowedScreen) {
  // Window number 0 gets a handle, and a number never opened gives handle 0. With -1 the call
  // returns the number of the window it opened, and that window has a handle of its own.
  ASSERT_EQ(OpenAppWindow(0, 10, 20, 320, 240, "orBix", 0), 1);
  int handle = AppWindowHandle(0);
  EXPECT_NE(handle, 0);
  EXPECT_EQ(AppWindowHandle(1), 0);
  int other = OpenAppWindow(-1, 0, 0, 100, 100, "other", 1);
  ASSERT_NE(other, 0);
  EXPECT_NE(AppWindowHandle(other), 0);
  EXPECT_NE(AppWindowHandle(other), handle);

  // An unknown handle fails with 0. A known handle gives a windowed screen of the given size,
  // reported at depth 32 when the last three arguments are 0.
  EXPECT_EQ(OpenDisplayInWindow(handle + 1000, 0, 0, 320, 240, 0, 0, 0), 0);
  ASSERT_EQ(OpenDisplayInWindow(handle, 10, 20, 320, 240, 0, 0, 0), 1);
  EXPECT_EQ(BackBuffer().width, 320);
  EXPECT_EQ(BackBuffer().height, 240);
  EXPECT_EQ(ScreenColourDepth(), 32);
  FillBackBuffer(PackColour(1, 2, 3));
  // After presenting, the fill shows in the framebuffer; the bottom-right pixel shows it reached
  // the far corner.
  PresentFrame(1);
  EXPECT_EQ(FramebufferPixel(319, 239), 0x00010203u);

  // Closing every window clears the handles but not the screen. Presenting again still runs, and
  // the back buffer keeps its width.
  CloseAllWindows();
  EXPECT_EQ(AppWindowHandle(0), 0);
  PresentFrame(1);  // the screen goes on without its window
  EXPECT_EQ(BackBuffer().width, 320);
}

TEST_F(DisplayTest, PresentingPumpsEventsToInputAndNotesCloseRequests) {
  ASSERT_EQ(OpenOffscreenScreen(32, 32), 1);
  ResetInputForTests();
  InitKeys();
  EXPECT_EQ(DisplayCloseRequested(), 0);

  // The key press and the quit request go straight into the SDL event queue. PresentFrame drains
  // that queue: it hands the key to the input layer and records the quit as a close request.
  // PollKeys then reports the key as held (0x80).
  SDL_Event key{};
  key.type = SDL_KEYDOWN;
  key.key.keysym.scancode = SDL_SCANCODE_ESCAPE;
  ASSERT_EQ(SDL_PushEvent(&key), 1);
  SDL_Event quit{};
  quit.type = SDL_QUIT;
  ASSERT_EQ(SDL_PushEvent(&quit), 1);
  PresentFrame(1);

  PollKeys();
  EXPECT_EQ(KeyHeld(key_code::kEscape), 0x80);
  EXPECT_EQ(DisplayCloseRequested(), 1);
  ResetInputForTests();
}

TEST_F(DisplayTest, MessageBoxWithoutDisplayGoesToStandardError) {
  ::testing::internal::CaptureStderr();
  // Without a display the box writes its title and then its text to standard error, each followed
  // by a newline, and answers as if OK were pressed (1).
  int pressed = ShowMessageBox("ZORA ERROR ", "x\\ini.txt Result:   0   FAIL", 0);
  std::string written = ::testing::internal::GetCapturedStderr();
  EXPECT_EQ(pressed, 1);  // OK
  EXPECT_EQ(written, "ZORA ERROR \nx\\ini.txt Result:   0   FAIL\n");

  ::testing::internal::CaptureStderr();
  // Style 4 is a Yes/No box and is answered Yes (6). Its output is captured only to keep it out of
  // the test log.
  EXPECT_EQ(ShowMessageBox("Question", "Go on?", 4), 6);  // Yes/No: Yes
  ::testing::internal::GetCapturedStderr();
}

// The dummy driver's figure is not checked beyond being positive.
TEST_F(DisplayTest, FreeVideoMemoryIsSomething) { EXPECT_GT(FreeVideoMemory(), 0); }

}  // namespace
