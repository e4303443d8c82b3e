// The world's speed on displays of every refresh rate: frames (one world step each) per two
// seconds of the display's own time, on a simulated display whose presents wait for its
// vertical blank, in full screen and in a window.
#include <gtest/gtest.h>

#include <string>

#include "runtime/draw/frame_present.h"
#include "runtime/screen/display.h"
#include "runtime/screen/frame_pacer.h"
#include "runtime/screen/windows.h"
#include "runtime/testing/screen_testing.h"

namespace {

struct DisplayCase {
  int refreshRate;  // 0: the display reports none
  bool waitsForBlank;
  bool fullscreen;
};

std::string CaseName(const ::testing::TestParamInfo<DisplayCase>& info) {
  const DisplayCase& c = info.param;
  return std::to_string(c.refreshRate) + "Hz" + (c.waitsForBlank ? "Vsync" : "NoVsync") +
         (c.fullscreen ? "FullScreen" : "Window");
}

class WorldRate : public ::testing::TestWithParam<DisplayCase> {
 protected:
  void SetUp() override {
    InitWindowSystem();
    InitDisplaySystem();
    PaceFramesForTests(true);
  }
  void TearDown() override {
    StopSimulatingDisplayForTests();
    CloseAllWindows();
    CloseDisplay();
  }

  // Frames presented until the display's clock passes `seconds`.
  static int FramesIn(double seconds) {
    int frames = 0;
    while (SimulatedSecondsForTests() < seconds) {
      PresentFrame(1);
      ++frames;
    }
    return frames;
  }
};

TEST_P(WorldRate, SixtyStepsASecondWhateverTheDisplay) {
  const DisplayCase& c = GetParam();
  SimulateDisplayForTests(c.refreshRate, c.waitsForBlank);
  if (c.fullscreen) {
    ASSERT_EQ(OpenDisplayFullscreen(320, 200, 32, "orBix"), 1);
  } else {
    ASSERT_NE(OpenAppWindow(0, 0, 0, 320, 200, "orBix", 0), 0);
    ASSERT_EQ(OpenDisplayInWindow(AppWindowHandle(0), 0, 0, 320, 200, 0, 0, 0), 1);
  }
  // The pacer's tolerance: its first two frames follow each other at once (it starts
  // counting at the first), and the two seconds may end between two frames.
  const int frames = FramesIn(2.0);
  EXPECT_GE(frames, 2 * kWorldStepsPerSecond - 1);
  EXPECT_LE(frames, 2 * kWorldStepsPerSecond + 2);
}

INSTANTIATE_TEST_SUITE_P(
    Displays, WorldRate,
    ::testing::Values(DisplayCase{60, true, true}, DisplayCase{59, true, true},
                      DisplayCase{75, true, true}, DisplayCase{120, true, true},
                      DisplayCase{144, true, true}, DisplayCase{165, true, true},
                      DisplayCase{240, true, true}, DisplayCase{144, false, true},
                      DisplayCase{0, false, true}, DisplayCase{60, true, false},
                      DisplayCase{144, true, false}, DisplayCase{240, true, false},
                      DisplayCase{240, false, false}),
    CaseName);

// At 60 Hz every step is shown at a blank of its own: none is held over a second blank,
// so the picture moves exactly as before.
TEST_F(WorldRate, AtSixtyHertzEveryBlankShowsANewStep) {
  SimulateDisplayForTests(60, true);
  ASSERT_EQ(OpenDisplayFullscreen(320, 200, 32, "orBix"), 1);
  double last = SimulatedSecondsForTests();
  for (int frame = 0; frame < 600; ++frame) {
    PresentFrame(1);
    const double now = SimulatedSecondsForTests();
    EXPECT_NEAR(now - last, 1.0 / 60, 1e-6) << "frame " << frame;
    last = now;
  }
}

}  // namespace
