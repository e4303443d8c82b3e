#pragma once
// Little-endian fields and packed pixels of the picture formats we read ourselves. Callers
// check the bounds before reading.
#include <bit>
#include <cstddef>
#include <cstdint>
#include <span>

inline uint16_t ReadLe16(std::span<const uint8_t> bytes, size_t at) {
  return static_cast<uint16_t>(bytes[at] | bytes[at + 1] << 8);
}

inline uint32_t ReadLe32(std::span<const uint8_t> bytes, size_t at) {
  return static_cast<uint32_t>(bytes[at]) | static_cast<uint32_t>(bytes[at + 1]) << 8 |
         static_cast<uint32_t>(bytes[at + 2]) << 16 | static_cast<uint32_t>(bytes[at + 3]) << 24;
}

inline uint32_t OpaqueRgb(uint32_t red, uint32_t green, uint32_t blue) {
  return 0xFF000000u | red << 16 | green << 8 | blue;
}

// One channel of a packed pixel, described by its bit mask and widened to 8 bits so that
// full intensity stays full (5-bit 31 -> 255) and the top bits are those of the file.
class MaskChannel {
 public:
  explicit MaskChannel(uint32_t mask)
      : mask_(mask), shift_(mask ? std::countr_zero(mask) : 0), max_(mask >> shift_) {}
  bool present() const { return mask_ != 0; }
  uint32_t Extract(uint32_t pixel) const {
    if (max_ == 0) return 0;
    uint64_t value = (pixel & mask_) >> shift_;
    return static_cast<uint32_t>((value * 255 + max_ / 2) / max_);
  }

 private:
  uint32_t mask_;
  int shift_;
  uint32_t max_;
};

// 16-bit 5:5:5 pixels (the top bit is not colour), as BMP and TGA store them.
inline uint32_t OpaqueFrom555(uint32_t pixel) {
  static const MaskChannel red(0x7C00), green(0x03E0), blue(0x001F);
  return OpaqueRgb(red.Extract(pixel), green.Extract(pixel), blue.Extract(pixel));
}
