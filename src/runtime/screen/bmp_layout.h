#pragma once
// What a bitmap's headers say about its pixels, shared by the plain and the run-length
// bitmap readers.
#include <cstddef>
#include <cstdint>
#include <optional>
#include <vector>

#include "runtime/screen/picture_readers.h"

struct BmpLayout {
  long long width = 0;
  long long height = 0;
  bool topDown = false;
  bool runLength = false;  // 8-bit or 4-bit run-length encoding
  int bitsPerPixel = 0;
  size_t dataOffset = 0;
  std::vector<uint32_t> palette;  // opaque 0xFFRRGGBB
  uint32_t masks[4] = {};         // red, green, blue, alpha
};

// The pixels of a run-length encoded bitmap whose layout has been read and checked.
std::optional<DecodedPicture> ReadRunLengthBmp(PictureBytes bytes, const BmpLayout& layout);
