#pragma once
// Reading texels: nearest texel, bilinear filtering, and the exact integer stepping that
// maps frame pixels to texels.
#include <cstdint>
#include <vector>

#include "runtime/screen/image_store.h"

// floor(a / b) for b > 0.
inline int64_t FloorDivide(int64_t a, int64_t b) {
  int64_t q = a / b;
  return (a % b != 0 && a < 0) ? q - 1 : q;
}

// floor((a + k x b) / n) for k = first, first + 1, ..., one addition per step.
class FloorStepper {
 public:
  FloorStepper(int64_t a, int64_t b, int64_t n, int64_t first) : n_(n) {
    int64_t start = a + first * b;
    quotient_ = FloorDivide(start, n);
    remainder_ = start - quotient_ * n;
    stepQuotient_ = FloorDivide(b, n);
    stepRemainder_ = b - stepQuotient_ * n;
  }
  int64_t Next() {
    int64_t value = quotient_;
    quotient_ += stepQuotient_;
    remainder_ += stepRemainder_;
    if (remainder_ >= n_) {
      remainder_ -= n_;
      ++quotient_;
    }
    return value;
  }

 private:
  int64_t n_, quotient_, remainder_, stepQuotient_, stepRemainder_;
};

inline int ClampIndex(int64_t i, int size) {
  return i < 0 ? 0 : (i >= size ? size - 1 : static_cast<int>(i));
}

// Bilinear filtering at a texel position in 1/256 texel, already moved back by half a
// texel, so position 0 is the centre of texel 0; neighbours are clamped at the edges.
// Colours are weighted by texel alpha, so keyed texels and transparent ones never bleed
// their colour into their neighbours. A keyed image's texel comes out keyed (AA 0) when
// keyed texels carry most of the weight, else with AA 0xFF.
uint32_t FilterTexel(const Image& image, int64_t sPosition, int64_t tPosition);

// The same filter on the four texels around the point, top-left, top-right, bottom-left,
// bottom-right, at fractions fx, fy (0 to 255, in 1/256 texel) past the top-left one.
// When the four have the same alpha (the usual case: opaque, or inside a keyed or
// transparent area) the alpha weights cancel and the sums need no division.
uint32_t FilterFourSlow(uint32_t a, uint32_t b, uint32_t c, uint32_t d, uint32_t fx, uint32_t fy,
                        bool alphaChannel);
inline uint32_t FilterFour(uint32_t a, uint32_t b, uint32_t c, uint32_t d, uint32_t fx, uint32_t fy,
                           bool alphaChannel) {
  if (((a ^ b) | (a ^ c) | (a ^ d)) >> 24 != 0)
    return FilterFourSlow(a, b, c, d, fx, fy, alphaChannel);
  const uint32_t alpha = a >> 24;
  if (alpha == 0) return 0;
  const uint64_t w00 = (256 - fx) * (256 - fy), w01 = fx * (256 - fy), w10 = (256 - fx) * fy,
                 w11 = fx * fy;
  // Red and blue in two 32-bit lanes of one 64-bit word, green on its own.
  auto spread = [](uint32_t t) {
    return static_cast<uint64_t>(t & 0xFF) | static_cast<uint64_t>(t & 0xFF0000) << 16;
  };
  const uint64_t rb = spread(a) * w00 + spread(b) * w01 + spread(c) * w10 + spread(d) * w11 +
                      0x0000800000008000ull;
  const uint64_t g = ((a >> 8) & 0xFF) * w00 + ((b >> 8) & 0xFF) * w01 + ((c >> 8) & 0xFF) * w10 +
                     ((d >> 8) & 0xFF) * w11 + 0x8000;
  const uint32_t colour = static_cast<uint32_t>((rb >> 48) & 0xFF) << 16 |
                          static_cast<uint32_t>((g >> 16) & 0xFF) << 8 |
                          static_cast<uint32_t>((rb >> 16) & 0xFF);
  const uint32_t outAlpha = alphaChannel ? alpha : (alpha >= 128 ? 0xFF : 0);
  return outAlpha << 24 | colour;
}

// The passes of BilinearRows in plain C++, the reference for the other instruction sets
// (see SpanKernels::filterAcross and filterDown).
void ScalarFilterAcross(const uint32_t* row, const int32_t* left, const int32_t* right,
                        const uint8_t* fractions, int count, uint16_t* across);
void ScalarFilterDown(const uint16_t* upper, const uint16_t* lower, uint32_t fy, bool alphaChannel,
                      int count, uint32_t* texels, uint32_t* mixed);
void ScalarFilterMixed(const uint32_t* top, const uint32_t* bottom, int width, const int32_t* left,
                       const int32_t* right, const uint8_t* fractions, uint32_t fy,
                       bool alphaChannel, const uint32_t* mixed, int count, uint32_t* texels);

// Bilinear filtering of whole rows of a scaled-up picture, one filter pass per axis. The
// horizontal pass of a texel row is kept and serves every frame row that falls between
// the same two texel rows; the vertical pass reads it in order. The result is FilterFour's,
// to the bit: where the four texels share one alpha the two passes give its sums exactly,
// and the other pixels are worked out by FilterFourSlow. A picture whose alphas vary from
// texel to texel (most pixels of a row mixed) has the rest of its rows worked out by
// FilterFourSlow alone, which gives every pixel FilterFour's value too.
class BilinearRows {
 public:
  // Columns: for frame pixel i, texels left[i] and right[i] at fraction[i] between them.
  void Start(const Image& image, const int32_t* left, const int32_t* right,
             const uint8_t* fractions, int count);
  // The filtered texels of one frame row, between texel rows t0 and t0 + 1 (clamped) at fy.
  void Filter(int64_t t0, uint32_t fy, uint32_t* texels);

 private:
  struct Row {
    int row = -1;
    std::vector<uint16_t> across;  // blue, green, red, alpha per frame pixel
  };
  Row& Horizontal(int row, const Row* keep);

  const Image* image_ = nullptr;
  const int32_t* left_ = nullptr;
  const int32_t* right_ = nullptr;
  const uint8_t* fractions_ = nullptr;
  int count_ = 0;
  bool direct_ = false;  // the passes are skipped: every pixel goes through FilterFourSlow
  struct Verdict;
  static Verdict& VerdictFor(const Image& image);
  Verdict* verdict_ = nullptr;  // what the draws of this picture found before
  Row rows_[2];
};
