#pragma once
// The rasterizer's inner loops, one set per instruction set. The plain C++ set is the
// reference: every other set draws exactly its pixels (the same integer arithmetic and
// rounding), only faster; the processor's best set is chosen once, at the first draw.
#include <cstddef>
#include <cstdint>
#include <vector>

#include "runtime/draw/blend_factors.h"

inline constexpr int kGatherSlack = 8;

struct SpanKernels {
  const char* name;
  // frame[i] = texels[i] combined with frame[i] as the blend says (see BlendSpan).
  void (*blend)(const SpanBlend& blend, uint32_t* frame, const uint32_t* texels, int count);
  // texels[i] = row[columns[i]] (see GatherTexels), each column below width, the texels the
  // row has. It may read columns and write texels up to kGatherSlack entries past count (the
  // rasterizer's working rows have that room), so the blend that reads them back finds whole
  // vector stores.
  void (*gather)(const uint32_t* row, int width, const int32_t* columns, int count,
                 uint32_t* texels);
  // A copy (S = 1, D = 0); true when no texel was keyed (see CopyUnkeyedSpan).
  bool (*copyUnkeyed)(uint32_t* frame, const uint32_t* texels, int count);
  // Bilinear, across one texel row: for frame pixel i the texels a = row[left[i]] and
  // b = row[right[i]] give four 16-bit values, blue, green and red as (256 - f) a + f b at
  // f = fractions[i], then their alpha, or 0x100 when the two alphas differ.
  void (*filterAcross)(const uint32_t* row, const int32_t* left, const int32_t* right,
                       const uint8_t* fractions, int count, uint16_t* across);
  // Bilinear, down between two rows made by filterAcross at fraction fy: the filtered texel
  // wherever the four texels share one alpha; mixed[i] is non-zero where they do not (that
  // texel is to be worked out again).
  void (*filterDown)(const uint16_t* upper, const uint16_t* lower, uint32_t fy, bool alphaChannel,
                     int count, uint32_t* texels, uint32_t* mixed);
  // Bilinear, the pixels filterDown marked: texels[i] = FilterFourSlow of top[left[i]],
  // top[right[i]], bottom[left[i]] and bottom[right[i]] at fractions[i] and fy wherever
  // mixed[i] is non-zero; the other texels are left as they are. Both rows hold width
  // texels, and every column is below width; a set may read any texel of the rows.
  void (*filterMixed)(const uint32_t* top, const uint32_t* bottom, int width, const int32_t* left,
                      const int32_t* right, const uint8_t* fractions, uint32_t fy,
                      bool alphaChannel, const uint32_t* mixed, int count, uint32_t* texels);
  // A copy (S = 1, D = 0) of a row scaled up by a whole factor of 2 to kMaxCopyFactor, in one
  // pass: frame[i] takes row[(phase + i) / factor] unless that texel is keyed, for phase
  // below factor; true when no texel was keyed (see ScalarCopyScaledSpan). Every texel read
  // lies below `width`. Left out (nullptr) by the sets without such a loop: the rasterizer
  // then gathers the columns and copies them.
  bool (*copyScaled)(uint32_t* frame, const uint32_t* row, int width, int factor, int phase,
                     int count) = nullptr;
};

inline constexpr int kMaxCopyFactor = 8;

const SpanKernels& ScalarSpanKernels();
// nullptr where the build's target (or, for AVX2, the processor) lacks the instruction set.
const SpanKernels* Sse2SpanKernels();
const SpanKernels* Avx2SpanKernels();
const SpanKernels* NeonSpanKernels();
const SpanKernels* WasmSpanKernels();  // WebAssembly's 128-bit vectors, chosen at build time

// Copies finished pixels (a band of the frame drawn away from it) to memory that nothing
// reads again this frame: past the caches where the processor can, so they neither read
// that memory first nor push out what the drawing still uses.
void StreamPixels(uint32_t* to, const uint32_t* from, size_t count);

// Every set this processor can run, the reference first.
std::vector<const SpanKernels*> RunnableSpanKernels();
// The set the rasterizer uses: the last runnable one unless UseSpanKernels chose another.
const SpanKernels& ActiveSpanKernels();
// For tests and benchmarks comparing the sets; nullptr goes back to the processor's best.
void UseSpanKernels(const SpanKernels* kernels);
