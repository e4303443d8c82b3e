#pragma once
// Reading texels: nearest texel, bilinear filtering, and the exact integer stepping that
// maps frame pixels to texels.
#include <cstdint>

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
