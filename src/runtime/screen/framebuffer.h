#pragma once
// The frame being built: 32-bit pixels 0x00RRGGBB, the size of the screen. All drawing
// (quads, text, boxes, fills) goes here; PresentFrame shows it in the window.
#include <cstddef>
#include <cstdint>
#include <vector>

// The frame's pixels, row after row. They live in memory of their own, or in memory the
// window lends (its own surface, where the screen reads them), so that a finished frame is
// shown without being copied; either way drawing sees one run of pixels.
class FramePixels {
 public:
  FramePixels() = default;
  FramePixels(const FramePixels&) = delete;
  FramePixels& operator=(const FramePixels&) = delete;

  uint32_t* data() { return data_; }
  const uint32_t* data() const { return data_; }
  size_t size() const { return size_; }
  bool empty() const { return size_ == 0; }
  uint32_t& operator[](size_t i) { return data_[i]; }
  const uint32_t& operator[](size_t i) const { return data_[i]; }
  uint32_t* begin() { return data_; }
  uint32_t* end() { return data_ + size_; }
  const uint32_t* begin() const { return data_; }
  const uint32_t* end() const { return data_ + size_; }

  // n pixels of `value` in memory of their own (whatever was lent is given back unread).
  void assign(size_t n, uint32_t value);
  // From now on the pixels live at `memory` (room for size() pixels), which the lender
  // keeps alive until Reclaim; the current pixels are copied there unless already there.
  void Borrow(uint32_t* memory);
  bool borrowed() const { return data_ != nullptr && data_ != own_.data(); }
  // Back to memory of their own, keeping the pixels; before the lent memory goes away.
  void Reclaim();

 private:
  std::vector<uint32_t> own_;
  uint32_t* data_ = nullptr;
  size_t size_ = 0;
};

struct Framebuffer {
  int width = 0;
  int height = 0;
  FramePixels pixels;  // width x height, row after row
};

// Opening a display sizes it; tests without a display may size it directly.
Framebuffer& BackBuffer();
// The configured colour depth (15, 16, 24 or 32) that key colours are compared in.
int ScreenColourDepth();
// A colour value (red in bits 0-7, as PackColour builds it) as a framebuffer pixel.
uint32_t PixelFromColour(int colour);
