#pragma once
// Blending one colour into frame pixels by a coverage bitmap (letters and their edges).
#include <algorithm>
#include <cstdint>
#include <cstring>

// A pixel's three channels in 16-bit lanes of one word, so that one multiply weighs all
// three: a channel times a coverage is at most 255 * 255 and never carries into the next lane.
inline uint64_t Lanes(uint32_t pixel) {
  return (pixel & 0xFF) | (uint64_t{pixel & 0xFF00} << 8) | (uint64_t{pixel & 0xFF0000} << 16);
}

// colour over frame at coverage / 255, each channel rounded as Div255 rounds it.
inline uint32_t MixCoverage(uint64_t colourLanes, uint32_t frame, uint32_t coverage) {
  constexpr uint64_t kLow = 0x00FF00FF00FF, kHalf = 0x008000800080;
  uint64_t x = colourLanes * coverage + Lanes(frame) * (255 - coverage) + kHalf;
  x = ((x + ((x >> 8) & kLow)) >> 8) & kLow;
  return static_cast<uint32_t>((x & 0xFF) | ((x >> 8) & 0xFF00) | ((x >> 16) & 0xFF0000));
}

// One pixel of it: the colour where covered, the frame where not, a mix between.
inline void BlendCoverage(uint32_t& pixel, uint32_t coverage, uint32_t colour,
                          uint64_t colourLanes) {
  if (coverage == 255) {
    pixel = colour;
  } else if (coverage != 0) {
    pixel = MixCoverage(colourLanes, pixel, coverage);
  }
}

// Blends count pixels of one row at the coverages of line. Most of a letter's box is empty or
// fully covered: eight such coverages are passed over, or filled, at once.
inline void BlendCoverageRow(uint32_t* row, const uint8_t* line, int64_t count, uint32_t colour) {
  const uint64_t colourLanes = Lanes(colour);
  int64_t x = 0;
  for (; x + 8 <= count; x += 8) {
    uint64_t eight;
    std::memcpy(&eight, line + x, sizeof eight);
    if (eight == 0) continue;
    if (eight == ~uint64_t{0}) {
      std::fill(row + x, row + x + 8, colour);
      continue;
    }
    for (int64_t k = x; k < x + 8; ++k) BlendCoverage(row[k], line[k], colour, colourLanes);
  }
  for (; x < count; ++x) BlendCoverage(row[x], line[x], colour, colourLanes);
}
