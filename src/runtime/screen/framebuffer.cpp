#include "runtime/screen/framebuffer.h"

#include <cstddef>

#include "runtime/testing/screen_testing.h"

Framebuffer& BackBuffer() {
  static Framebuffer frame;
  return frame;
}

uint32_t PixelFromColour(int colour) {
  uint32_t c = static_cast<uint32_t>(colour);
  return (c & 0xFF) << 16 | (c & 0xFF00) | (c >> 16 & 0xFF);
}

uint32_t FramebufferPixel(int x, int y) {
  const Framebuffer& frame = BackBuffer();
  if (x < 0 || y < 0 || x >= frame.width || y >= frame.height) return 0;
  return frame.pixels[static_cast<size_t>(y) * static_cast<size_t>(frame.width) + static_cast<size_t>(x)];
}
