#pragma once
// Combining a run of sampled texels with a run of frame pixels.
#include <cstdint>

#include "runtime/draw/blend_factors.h"

// Texels are 0xAARRGGBB: with an alpha image AA is the texel's alpha, otherwise AA is 0 on
// keyed texels (left out) and non-zero elsewhere. Frame pixels are 0x00RRGGBB.
void BlendSpan(const SpanBlend& blend, uint32_t* frame, const uint32_t* texels, int count);
// The plain C++ loops behind BlendSpan and CopyUnkeyedSpan, the reference for the others.
void ScalarBlendSpan(const SpanBlend& blend, uint32_t* frame, const uint32_t* texels, int count);
bool ScalarCopyUnkeyedSpan(uint32_t* frame, const uint32_t* texels, int count);
// A copy of a row scaled up by a whole factor: frame[i] = row[(phase + i) / factor] unless
// keyed; true when no texel was keyed.
bool ScalarCopyScaledSpan(uint32_t* frame, const uint32_t* row, int width, int factor, int phase,
                          int count);

// texels[i] = sourceRow[columns[i]]; the row's width is for the vector sets.
void GatherTexels(const uint32_t* sourceRow, int width, const int32_t* columns, int count,
                  uint32_t* texels);

// BlendSpan of a copy (S = 1, D = 0); true when no texel was keyed, so the frame span now
// depends on the texels alone.
bool CopyUnkeyedSpan(uint32_t* frame, const uint32_t* texels, int count);

// x / 255 rounded to nearest, exact for 0 <= x <= 65025 + 255.
inline uint32_t Div255(uint32_t x) {
  x += 128;
  return (x + (x >> 8)) >> 8;
}
