/*
 * Both directions share one proportional scale, rounded down.
 */
#include "runtime/screen/window_pixels.h"

#include <cmath>

namespace {

int Scaled(int position, int from, int to) {
  if (from <= 0 || to <= 0 || from == to) return position;
  // With a 640 window of 1280 pixels, position 301 becomes 602; going back, 603 pixels becomes
  // floor(301.5) = 301.
  return static_cast<int>(std::floor(static_cast<double>(position) * to / from));
}

}  // namespace

int WindowToPixels(int position, int windowSide, int pixelSide) {
  return Scaled(position, windowSide, pixelSide);
}

int PixelsToWindow(int position, int windowSide, int pixelSide) {
  return Scaled(position, pixelSide, windowSide);
}
