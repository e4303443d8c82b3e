#include "runtime/testing/screen_testing.h"

#include <cstddef>

#include "runtime/screen/display.h"
#include "runtime/screen/display_stand_in.h"
#include "runtime/screen/framebuffer.h"

int OpenOffscreenScreen(int width, int height, int depth) {
  return OpenNeverShownScreen(width, height, depth);
}

uint32_t FramebufferPixel(int x, int y) {
  const Framebuffer& frame = BackBuffer();
  // Positions outside the frame read as 0, the same value as a black pixel.
  if (x < 0 || y < 0 || x >= frame.width || y >= frame.height) return 0;
  // Row-major index computed in size_t: (3, 2) in a frame 640 wide is 2 * 640 + 3 = 1283.
  return frame
      .pixels[static_cast<size_t>(y) * static_cast<size_t>(frame.width) + static_cast<size_t>(x)];
}

void PaceFramesForTests(bool paced) { PaceFrames(paced); }

void SimulateDisplayForTests(int refreshRate, bool waitsForBlank) {
  StandInDisplay(refreshRate, waitsForBlank);
}

void SetWindowFocusForTests(bool focused) { SetScreenFocus(focused); }

void StopSimulatingDisplayForTests() { StopStandInDisplay(); }

double SimulatedSecondsForTests() { return StandInDisplaySeconds(); }
