#pragma once
// Inputs for comparing the rasterizer's instruction sets with the plain C++ one.
#include <cstdint>
#include <random>
#include <vector>

#include "runtime/draw/span_kernels.h"

namespace kernel_inputs {

// Every set but the reference; on a processor with none, the tests compare nothing.
inline std::vector<const SpanKernels*> FasterKernels() {
  std::vector<const SpanKernels*> sets = RunnableSpanKernels();
  sets.erase(sets.begin());
  return sets;
}

// Texels of every kind a span meets: keyed (alpha 0), opaque, and any alpha, with channels
// often at 0 and 255, where rounding and clamping are decided.
inline uint32_t RandomTexel(std::mt19937& random) {
  auto channel = [&] {
    const uint32_t pick = random() % 8;
    return pick == 0 ? 0u : pick == 1 ? 255u : random() & 0xFF;
  };
  const uint32_t kind = random() % 4;
  const uint32_t alpha = kind == 0 ? 0 : kind == 1 ? 255 : channel();
  return alpha << 24 | channel() << 16 | channel() << 8 | channel();
}

// Fractions where the filter's sums round half way come up often: none, half, nearly all.
inline uint32_t EdgeFraction(std::mt19937& random) {
  const uint32_t pick = random() % 4;
  return pick == 0 ? 0 : pick == 1 ? 128 : pick == 2 ? 255 : random() % 256;
}

}  // namespace kernel_inputs
