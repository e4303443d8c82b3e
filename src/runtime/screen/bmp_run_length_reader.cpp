// Run-length encoded 8-bit and 4-bit bitmaps, as ImageMagick and many paint programs write
// pictures of up to 256 colours. The data is a series of two-byte codes, rows bottom-up:
//   n > 0, c      n pixels of colour c (4-bit: the two indexes in c alternate)
//   0, 0          end of the row: on to the start of the row above
//   0, 1          end of the bitmap
//   0, 2, dx, dy  move dx pixels right and dy rows up
//   0, n >= 3     n indexes follow as stored, padded to an even number of bytes
// Pixels the codes skip keep the first palette colour. Whatever the codes say, nothing is
// written outside the picture: pixels past the end of a row or above the top row are
// dropped. Data that ends before the end-of-bitmap code and before the top row is refused.
#include <algorithm>

#include "runtime/screen/bmp_layout.h"

namespace {

constexpr uint8_t kEscape = 0;
constexpr uint8_t kEndOfRow = 0;
constexpr uint8_t kEndOfBitmap = 1;
constexpr uint8_t kDelta = 2;

class RunLengthCanvas {
 public:
  RunLengthCanvas(const BmpLayout& layout, DecodedPicture& picture)
      : layout_(layout),
        picture_(picture),
        width_(static_cast<size_t>(layout.width)),
        height_(static_cast<size_t>(layout.height)) {
    picture_.argb.assign(width_ * height_, layout_.palette[0]);
  }

  // Puts one palette index at the cursor and moves right; false on an index the palette
  // does not have.
  bool Put(uint32_t index) {
    if (index >= layout_.palette.size()) return false;
    if (x_ < width_ && y_ < height_)
      picture_.argb[(height_ - 1 - y_) * width_ + x_] = layout_.palette[index];
    ++x_;
    return true;
  }
  void EndRow() { x_ = 0, ++y_; }
  void Move(size_t dx, size_t dy) { x_ += dx, y_ += dy; }
  bool PastTop() const { return y_ >= height_; }

 private:
  const BmpLayout& layout_;
  DecodedPicture& picture_;
  const size_t width_, height_;
  size_t x_ = 0, y_ = 0;  // y counts rows from the bottom
};

}  // namespace

std::optional<DecodedPicture> ReadRunLengthBmp(PictureBytes bytes, const BmpLayout& layout) {
  if (layout.palette.empty() || layout.dataOffset > bytes.size()) return {};
  const bool fourBits = layout.bitsPerPixel == 4;
  DecodedPicture picture;
  picture.width = static_cast<int>(layout.width);
  picture.height = static_cast<int>(layout.height);
  RunLengthCanvas canvas(layout, picture);
  size_t at = layout.dataOffset;
  auto nibble = [fourBits](uint8_t byte, size_t i) -> uint32_t {
    if (!fourBits) return byte;
    return i % 2 == 0 ? byte >> 4 : byte & 0x0F;
  };
  while (true) {
    if (bytes.size() - at < 2) {
      if (canvas.PastTop()) return picture;
      return {};
    }
    const uint8_t count = bytes[at], value = bytes[at + 1];
    at += 2;
    if (count != kEscape) {
      for (size_t i = 0; i < count; ++i)
        if (!canvas.Put(nibble(value, i))) return {};
    } else if (value == kEndOfRow) {
      canvas.EndRow();
    } else if (value == kEndOfBitmap) {
      return picture;
    } else if (value == kDelta) {
      if (bytes.size() - at < 2) return {};
      canvas.Move(bytes[at], bytes[at + 1]);
      at += 2;
    } else {
      const size_t stored = fourBits ? (value + 1u) / 2 : value;
      if (bytes.size() - at < stored) return {};
      for (size_t i = 0; i < value; ++i)
        if (!canvas.Put(nibble(bytes[at + (fourBits ? i / 2 : i)], i))) return {};
      // The padding byte after an odd count may be missing at the very end of the data.
      at += std::min(stored + stored % 2, bytes.size() - at);
    }
  }
}
