/*
 * Combines a run of texels with a run of frame pixels. ScalarBlendSpan picks a loop by the blend's
 * kind, and by its weights or vertex alpha, so that common cases avoid per-channel clamps and
 * multiplies. BlendSpan and CopyUnkeyedSpan instead go through whatever set ActiveSpanKernels
 * returns. Each loop skips or keeps frame pixels under texels whose alpha byte is 0, and drops the
 * alpha byte from what it writes.
 */
#include "runtime/draw/vector_clones.h"  // first: its pragma applies to what follows

#include "runtime/draw/pixel_spans.h"

#include <algorithm>

#include "runtime/draw/span_kernels.h"

namespace {

// 65025 is 255 squared, the largest sum that Div255 turns into a channel of 255. Clamping to it
// keeps each channel in one byte: source 200 with S = 255 plus frame 100 with D = 255 gives 76500,
// which is clamped to 65025 and comes out as 255.
constexpr uint32_t kMaxProduct = 255 * 255;

uint32_t Red(uint32_t p) { return (p >> 16) & 0xFF; }
uint32_t Green(uint32_t p) { return (p >> 8) & 0xFF; }
uint32_t Blue(uint32_t p) { return p & 0xFF; }

WITH_WIDE_VECTOR_CLONE
void CopyUnkeyed(uint32_t* __restrict frame, const uint32_t* __restrict texels, int count) {
  for (int i = 0; i < count; ++i) {
    uint32_t t = texels[i];
    // A keyed texel leaves the frame pixel as it was; any other loses its alpha byte.
    frame[i] = (t >> 24) ? (t & 0xFFFFFF) : frame[i];
  }
}

WITH_WIDE_VECTOR_CLONE
void BlendConstant(uint32_t* __restrict frame, const uint32_t* __restrict texels, int count,
                   uint32_t s, uint32_t d) {
  for (int i = 0; i < count; ++i) {
    uint32_t t = texels[i];
    uint32_t f = frame[i];
    // Used only when S + D passes 255, where sums can exceed one channel.
    uint32_t r = Div255(std::min(Red(t) * s + Red(f) * d, kMaxProduct));
    uint32_t g = Div255(std::min(Green(t) * s + Green(f) * d, kMaxProduct));
    uint32_t b = Div255(std::min(Blue(t) * s + Blue(f) * d, kMaxProduct));
    frame[i] = (t >> 24) ? (r << 16 | g << 8 | b) : f;
  }
}

// Red and blue share one multiply in two 16-bit lanes. With S + D <= 255 each lane stays
// below 65536 and no channel can pass 255, so no clamp is needed.
inline __attribute__((always_inline)) uint32_t MixPacked(uint32_t t, uint32_t f, uint32_t s,
                                                         uint32_t d) {
  // Each lane rounds as Div255 does (adding 128, then x plus x >> 8, shifted by 8). Red 255 with S
  // = 255 and D = 0: 65025 + 128 = 65153, plus 254 is 65407, and 65407 >> 8 = 255.
  uint32_t rb = (t & 0xFF00FF) * s + (f & 0xFF00FF) * d + 0x800080;
  rb = ((rb + ((rb >> 8) & 0xFF00FF)) >> 8) & 0xFF00FF;
  uint32_t g = (t & 0xFF00) * s + (f & 0xFF00) * d + 0x8000;
  g = ((g + ((g >> 8) & 0xFF00)) >> 8) & 0xFF00;
  return rb | g;
}

WITH_WIDE_VECTOR_CLONE
void BlendConstantUnsaturated(uint32_t* __restrict frame, const uint32_t* __restrict texels,
                              int count, uint32_t s, uint32_t d) {
  for (int i = 0; i < count; ++i) {
    uint32_t t = texels[i];
    uint32_t f = frame[i];
    frame[i] = (t >> 24) ? MixPacked(t, f, s, d) : f;
  }
}

WITH_WIDE_VECTOR_CLONE
void AlphaOver(uint32_t* __restrict frame, const uint32_t* __restrict texels, int count,
               uint32_t vertexAlpha) {
  for (int i = 0; i < count; ++i) {
    uint32_t t = texels[i];
    uint32_t f = frame[i];
    // Texel alpha 128 at vertex alpha 255 gives 128. The weights a and 255 - a always sum to 255,
    // which MixPacked needs, and a keyed texel gets a = 0 and so keeps the frame pixel without a
    // branch.
    uint32_t a = Div255((t >> 24) * vertexAlpha);
    frame[i] = MixPacked(t, f, a, 255 - a);
  }
}

// The usual sprite: drawn at full opacity, so texel alpha is the alpha.
WITH_WIDE_VECTOR_CLONE
void AlphaOverOpaqueVertex(uint32_t* __restrict frame, const uint32_t* __restrict texels,
                           int count) {
  for (int i = 0; i < count; ++i) {
    uint32_t t = texels[i];
    uint32_t a = t >> 24;
    frame[i] = MixPacked(t, frame[i], a, 255 - a);
  }
}

// A factor that is linear in the alpha and in the two channel values, computed for each channel.
uint32_t Weight(const FactorTerms& k, int alpha, int sourceChannel, int frameChannel) {
  return static_cast<uint32_t>(k.k0 + k.kA * alpha + k.kS * sourceChannel + k.kD * frameChannel);
}

void BlendGeneral(const SpanBlend& blend, uint32_t* __restrict frame,
                  const uint32_t* __restrict texels, int count) {
  const int vertexAlpha = blend.vertexAlpha;
  for (int i = 0; i < count; ++i) {
    uint32_t t = texels[i];
    uint32_t f = frame[i];
    int alpha = vertexAlpha;
    // With coverage, keyed texels are skipped and the blended result is mixed with the frame by
    // texel alpha at the end. With an alpha channel, the alpha is the texel's scaled by the
    // vertex's. Otherwise keyed texels are skipped and the vertex alpha stands.
    if (blend.coverage) {
      if ((t >> 24) == 0) continue;
    } else if (blend.alphaChannel) {
      alpha = static_cast<int>(Div255((t >> 24) * static_cast<uint32_t>(vertexAlpha)));
    } else if ((t >> 24) == 0) {
      continue;
    }
    uint32_t out = 0;
    // Shifts 0, 8 and 16 reach blue, green and red, which sit at the same bits in texels and frame
    // pixels.
    for (int shift = 0; shift <= 16; shift += 8) {
      int s = static_cast<int>((t >> shift) & 0xFF);
      int d = static_cast<int>((f >> shift) & 0xFF);
      uint32_t sum = static_cast<uint32_t>(s) * Weight(blend.source, alpha, s, d) +
                     static_cast<uint32_t>(d) * Weight(blend.destination, alpha, s, d);
      out |= Div255(std::min(sum, kMaxProduct)) << shift;
    }
    if (blend.coverage) out = MixPacked(out, f, t >> 24, 255 - (t >> 24));
    frame[i] = out;
  }
}

}  // namespace

void BlendSpan(const SpanBlend& blend, uint32_t* frame, const uint32_t* texels, int count) {
  // The work goes to whichever kernel set ActiveSpanKernels returns at the time of the call.
  ActiveSpanKernels().blend(blend, frame, texels, count);
}

bool CopyUnkeyedSpan(uint32_t* frame, const uint32_t* texels, int count) {
  return ActiveSpanKernels().copyUnkeyed(frame, texels, count);
}

void ScalarBlendSpan(const SpanBlend& blend, uint32_t* frame, const uint32_t* texels, int count) {
  switch (blend.kind) {
    case SpanBlendKind::kNothing: return;
    case SpanBlendKind::kCopy: CopyUnkeyed(frame, texels, count); return;
    case SpanBlendKind::kConstant:
      // Weights 128 and 127 (sum 255) take the packed path; 255 and 255 need the clamped one.
      if (blend.sourceWeight + blend.destinationWeight <= 255) {
        BlendConstantUnsaturated(frame, texels, count, static_cast<uint32_t>(blend.sourceWeight),
                                 static_cast<uint32_t>(blend.destinationWeight));
        return;
      }
      BlendConstant(frame, texels, count, static_cast<uint32_t>(blend.sourceWeight),
                    static_cast<uint32_t>(blend.destinationWeight));
      return;
    case SpanBlendKind::kAlphaOver:
      // With vertex alpha 255, Div255(a * 255) equals a, so that multiply is skipped with the same
      // result.
      if (blend.vertexAlpha == 255) {
        AlphaOverOpaqueVertex(frame, texels, count);
        return;
      }
      AlphaOver(frame, texels, count, static_cast<uint32_t>(blend.vertexAlpha));
      return;
    case SpanBlendKind::kGeneral: BlendGeneral(blend, frame, texels, count); return;
  }
}

// Scaled rows are most of a game frame's pixels: each texel row is gathered once.
WITH_WIDE_VECTOR_CLONE
void GatherTexels(const uint32_t* __restrict sourceRow, int /*width*/,
                  const int32_t* __restrict columns, int count, uint32_t* __restrict texels) {
  // Each column index must lie in [0, width): nothing here checks it.
  for (int i = 0; i < count; ++i) texels[i] = sourceRow[columns[i]];
}

WITH_WIDE_VECTOR_CLONE
bool ScalarCopyUnkeyedSpan(uint32_t* __restrict frame, const uint32_t* __restrict texels,
                           int count) {
  uint32_t keyed = 0;
  for (int i = 0; i < count; ++i) {
    uint32_t t = texels[i];
    keyed |= (t >> 24) == 0;
    frame[i] = (t >> 24) ? (t & 0xFFFFFF) : frame[i];
  }
  return keyed == 0;
}

// The caller passes row already moved to the first texel, so column counts from 0. Phase counts
// how many times the current texel has been copied: with factor 3 and phase 2, frame[0] takes
// row[0], and frame[1] to frame[3] take row[1].
bool ScalarCopyScaledSpan(uint32_t* __restrict frame, const uint32_t* __restrict row, int /*width*/,
                          int factor, int phase, int count) {
  uint32_t keyed = 0;
  int column = 0;
  for (int i = 0; i < count; ++i) {
    const uint32_t t = row[column];
    keyed |= (t >> 24) == 0;
    // Keyed texels leave the frame pixel untouched rather than rewriting it.
    if (t >> 24) frame[i] = t & 0xFFFFFF;
    if (++phase == factor) {
      phase = 0;
      ++column;
    }
  }
  // True only if no texel was keyed, which lets RasterizeBlit copy this frame row for the next row
  // that reads the same texel row.
  return keyed == 0;
}
