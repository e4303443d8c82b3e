#include "runtime/screen/window_pixels.h"

#include <gtest/gtest.h>

namespace {

// A HiDPI desktop cannot be shown under Xvfb; the arithmetic between window coordinates and
// pixels is what decides whether the frame is drawn at the display's pixels and whether the
// pointer lands where it points.
TEST(WindowPixels, ADoubledDesktopHasTwoPixelsToEachWindowUnit) {
  struct Case {
    int position, windowSide, pixelSide, pixels;
  };
  const Case cases[] = {
      {0, 640, 1280, 0},      {320, 640, 1280, 640},
      {639, 640, 1280, 1278}, {100, 800, 1200, 150},  // 150 %
      {101, 800, 1200, 151},                          // a half pixel falls to the one it is in
      {-3, 640, 1280, -6},   // the pointer beyond the left edge while it is grabbed
      {123, 640, 640, 123},  // an unscaled desktop
      {123, 0, 0, 123},      // no window yet: unchanged
      {123, 640, 0, 123},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(WindowToPixels(c.position, c.windowSide, c.pixelSide), c.pixels)
        << c.position << " of " << c.windowSide << " -> " << c.pixelSide;
  }
}

TEST(WindowPixels, APixelGoesBackToTheWindowUnitItLiesIn) {
  EXPECT_EQ(PixelsToWindow(1278, 640, 1280), 639);
  EXPECT_EQ(PixelsToWindow(1279, 640, 1280), 639);
  EXPECT_EQ(PixelsToWindow(151, 800, 1200), 100);
  for (int unit = 0; unit < 640; unit += 37)
    EXPECT_EQ(PixelsToWindow(WindowToPixels(unit, 640, 1280), 640, 1280), unit);
}

}  // namespace
