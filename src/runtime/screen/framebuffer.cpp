#include "runtime/screen/framebuffer.h"

#include <algorithm>
#include <cstddef>

void FramePixels::assign(size_t n, uint32_t value) {
  if (borrowed()) own_ = std::vector<uint32_t>();
  own_.assign(n, value);
  data_ = own_.data();
  size_ = n;
}

void FramePixels::Borrow(uint32_t* memory) {
  if (memory == data_) return;
  if (size_ > 0) std::copy(data_, data_ + size_, memory);
  data_ = memory;
  // The frame's own memory is not kept while it is not used: at 4K it is 33 MB.
  own_ = std::vector<uint32_t>();
}

void FramePixels::Reclaim() {
  if (!borrowed()) return;
  own_.assign(data_, data_ + size_);
  data_ = own_.data();
}

Framebuffer& BackBuffer() {
  static Framebuffer frame;
  return frame;
}

uint32_t PixelFromColour(int colour) {
  uint32_t c = static_cast<uint32_t>(colour);
  return (c & 0xFF) << 16 | (c & 0xFF00) | (c >> 16 & 0xFF);
}
