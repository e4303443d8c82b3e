// Targa pictures: true colour, uncompressed (type 2) or run-length encoded (type 10), with
// 16-bit 5:5:5, 24-bit or 32-bit pixels. The low four bits of the descriptor count the alpha
// bits of each pixel: with 8 the fourth byte of a 32-bit pixel is its alpha, with 1 the top
// bit of a 16-bit pixel says opaque or clear; with 0 those bits are not alpha and the
// picture is opaque. Descriptor bit 5 set means the first row stored is the top one; bit 4
// set means each row is stored right to left.
#include "runtime/screen/picture_readers.h"
#include "runtime/screen/pixel_fields.h"

namespace {

constexpr size_t kHeaderSize = 18;
constexpr int kTrueColour = 2;
constexpr int kRunLengthTrueColour = 10;

struct TgaHeader {
  size_t pixelsAt = 0;  // after the identification field and any colour map
  size_t bytesPerPixel = 0;
  size_t width = 0;
  size_t height = 0;
  bool runLength = false;
  bool topRowFirst = false;
  bool rightToLeft = false;
  bool alpha = false;  // the pixels carry alpha bits
};

TgaHeader ReadHeader(PictureBytes bytes) {
  TgaHeader header;
  size_t colourMapBytes = 0;
  if (bytes[1] == 1) colourMapBytes = size_t{ReadLe16(bytes, 5)} * ((bytes[7] + 7u) / 8);
  header.pixelsAt = kHeaderSize + bytes[0] + colourMapBytes;
  header.bytesPerPixel = (bytes[16] + 7u) / 8;
  header.width = ReadLe16(bytes, 12);
  header.height = ReadLe16(bytes, 14);
  header.runLength = bytes[2] == kRunLengthTrueColour;
  header.topRowFirst = (bytes[17] & 0x20) != 0;
  header.rightToLeft = (bytes[17] & 0x10) != 0;
  const int alphaBits = bytes[17] & 0x0F;
  header.alpha = (header.bytesPerPixel == 4 && alphaBits == 8) ||
                 (header.bytesPerPixel == 2 && alphaBits == 1);
  return header;
}

uint32_t PixelAt(PictureBytes bytes, size_t at, const TgaHeader& header) {
  if (header.bytesPerPixel == 2) {
    const uint32_t pixel = ReadLe16(bytes, at);
    const uint32_t opaque = OpaqueFrom555(pixel);
    return header.alpha && (pixel & 0x8000) == 0 ? opaque & 0x00FFFFFF : opaque;
  }
  const uint32_t opaque = OpaqueRgb(bytes[at + 2], bytes[at + 1], bytes[at]);
  return header.alpha ? (opaque & 0x00FFFFFF) | uint32_t{bytes[at + 3]} << 24 : opaque;
}

// Walks the picture in the order the file stores its pixels.
class StoredOrder {
 public:
  explicit StoredOrder(const TgaHeader& header) : header_(header) {}
  // Where the next stored pixel goes (top row first, left to right).
  size_t Next() {
    const size_t y = header_.topRowFirst ? row_ : header_.height - 1 - row_;
    const size_t x = header_.rightToLeft ? header_.width - 1 - column_ : column_;
    if (++column_ == header_.width) column_ = 0, ++row_;
    return y * header_.width + x;
  }

 private:
  const TgaHeader& header_;
  size_t row_ = 0, column_ = 0;
};

// Places the pixels straight into the picture; false when the data runs out or a run
// reaches past the last pixel.
bool ReadPixels(PictureBytes bytes, const TgaHeader& header, std::vector<uint32_t>& out) {
  const size_t total = header.width * header.height;
  const size_t step = header.bytesPerPixel;
  if (header.pixelsAt > bytes.size()) return false;
  size_t available = bytes.size() - header.pixelsAt;
  if (!header.runLength) {
    if (available / step < total) return false;
  } else if (available * 128 < total) {
    return false;  // even runs of 128 everywhere could not fill the picture
  }
  out.resize(total);
  size_t at = header.pixelsAt;
  size_t placed = 0;
  StoredOrder order(header);
  while (placed < total) {
    size_t count = 1;
    bool repeat = false;
    if (header.runLength) {
      if (at >= bytes.size()) return false;
      uint8_t packet = bytes[at++];
      count = (packet & 0x7Fu) + 1;
      repeat = (packet & 0x80) != 0;
      if (count > total - placed) return false;
    }
    size_t stored = repeat ? 1 : count;
    if ((bytes.size() - at) / step < stored) return false;
    placed += count;
    for (size_t i = 0; i < count; ++i) {
      out[order.Next()] = PixelAt(bytes, at, header);
      if (!repeat) at += step;
    }
    if (repeat) at += step;
  }
  return true;
}

}  // namespace

bool LooksLikeTga(PictureBytes bytes) {
  if (bytes.size() < kHeaderSize) return false;
  int bits = bytes[16];
  return (bytes[1] == 0 || bytes[1] == 1) &&
         (bytes[2] == kTrueColour || bytes[2] == kRunLengthTrueColour) &&
         (bits == 15 || bits == 16 || bits == 24 || bits == 32);
}

std::optional<DecodedPicture> ReadTgaPicture(PictureBytes bytes) {
  if (!LooksLikeTga(bytes)) return {};
  TgaHeader header = ReadHeader(bytes);
  if (!PictureSizeAllowed(header.width, header.height)) return {};
  DecodedPicture picture;
  picture.width = static_cast<int>(header.width);
  picture.height = static_cast<int>(header.height);
  if (!ReadPixels(bytes, header, picture.argb)) return {};
  if (header.alpha) SettleUnusedAlpha(picture);
  return picture;
}
