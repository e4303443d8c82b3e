// The blending loops with NEON, which every aarch64 processor has: the SSE2 set's arithmetic,
// two pixels' channels in eight 16-bit lanes, where every product of a channel and a weight
// (at most 255 x 255) is held exactly, so the pixels are the plain loops' to the bit. The
// bilinear passes stay the plain loops, which the compiler vectorises for NEON itself.
#include "runtime/draw/span_kernels.h"

#if defined(__aarch64__) && defined(__ARM_NEON)
#include <arm_neon.h>

#include "runtime/draw/pixel_spans.h"
#include "runtime/draw/texel_sampling.h"

namespace neon_spans {

// Div255 per 16-bit lane, for lanes up to 65025.
inline uint16x8_t Divide255(uint16x8_t x) {
  x = vaddq_u16(x, vdupq_n_u16(128));
  return vshrq_n_u16(vaddq_u16(x, vshrq_n_u16(x, 8)), 8);
}

// Div255(min(t s + f d, 255 x 255)) per lane.
inline uint16x8_t Mix(uint16x8_t t, uint16x8_t f, uint16x8_t s, uint16x8_t d) {
  return Divide255(vminq_u16(vqaddq_u16(vmulq_u16(t, s), vmulq_u16(f, d)), vdupq_n_u16(255 * 255)));
}

// Each pixel's alpha lane (bytes 6-7 and 14-15) copied to its four lanes.
inline uint16x8_t SpreadAlpha(uint16x8_t pixels16) {
  static const uint8_t kAlphaBytes[16] = {6, 7, 6, 7, 6, 7, 6, 7, 14, 15, 14, 15, 14, 15, 14, 15};
  return vreinterpretq_u16_u8(vqtbl1q_u8(vreinterpretq_u8_u16(pixels16), vld1q_u8(kAlphaBytes)));
}

inline uint32x4_t KeyedMask(uint32x4_t texels) {
  return vceqq_u32(vshrq_n_u32(texels, 24), vdupq_n_u32(0));
}

// As the SSE2 set's BlendFours: four pixels at a time, returns how many were done.
template <bool keepKeyed, class Factors>
inline int BlendFours(uint32_t* frame, const uint32_t* texels, int count, const Factors& factors) {
  const uint32x4_t colour = vdupq_n_u32(0xFFFFFF);
  int i = 0;
  for (; i + 4 <= count; i += 4) {
    const uint32x4_t t = vld1q_u32(texels + i), f = vld1q_u32(frame + i);
    const uint8x16_t tBytes = vreinterpretq_u8_u32(t), fBytes = vreinterpretq_u8_u32(f);
    const uint16x8_t tLow = vmovl_u8(vget_low_u8(tBytes)), tHigh = vmovl_u8(vget_high_u8(tBytes));
    const uint16x8_t fLow = vmovl_u8(vget_low_u8(fBytes)), fHigh = vmovl_u8(vget_high_u8(fBytes));
    uint16x8_t s, d;
    factors(tLow, fLow, s, d);
    const uint16x8_t low = Mix(tLow, fLow, s, d);
    factors(tHigh, fHigh, s, d);
    const uint16x8_t high = Mix(tHigh, fHigh, s, d);
    uint32x4_t out = vandq_u32(vreinterpretq_u32_u8(vcombine_u8(vqmovn_u16(low), vqmovn_u16(high))),
                               colour);
    if (keepKeyed) out = vbslq_u32(KeyedMask(t), f, out);
    vst1q_u32(frame + i, out);
  }
  return i;
}

int Copy(uint32_t* frame, const uint32_t* texels, int count, bool& keyed) {
  const uint32x4_t colour = vdupq_n_u32(0xFFFFFF);
  uint32x4_t anyKeyed = vdupq_n_u32(0);
  int i = 0;
  for (; i + 4 <= count; i += 4) {
    const uint32x4_t t = vld1q_u32(texels + i);
    const uint32x4_t mask = KeyedMask(t);
    anyKeyed = vorrq_u32(anyKeyed, mask);
    vst1q_u32(frame + i, vbslq_u32(mask, vld1q_u32(frame + i), vandq_u32(t, colour)));
  }
  keyed = vmaxvq_u32(anyKeyed) != 0;
  return i;
}

struct NeonTerms {
  uint16x8_t k0, kA, kS, kD;
};

// Each weight comes to 0..255; the lanes wrap on the way (a term of -1 is 0xFFFF).
inline NeonTerms TermsOf(const FactorTerms& k) {
  return {vdupq_n_u16(static_cast<uint16_t>(k.k0)), vdupq_n_u16(static_cast<uint16_t>(k.kA)),
          vdupq_n_u16(static_cast<uint16_t>(k.kS)), vdupq_n_u16(static_cast<uint16_t>(k.kD))};
}
inline uint16x8_t Weight(const NeonTerms& k, uint16x8_t alpha, uint16x8_t t, uint16x8_t f) {
  return vaddq_u16(vaddq_u16(k.k0, vmulq_u16(k.kA, alpha)),
                   vaddq_u16(vmulq_u16(k.kS, t), vmulq_u16(k.kD, f)));
}

int General(const SpanBlend& blend, uint32_t* frame, const uint32_t* texels, int count) {
  const uint16x8_t vertexAlpha = vdupq_n_u16(static_cast<uint16_t>(blend.vertexAlpha));
  const NeonTerms source = TermsOf(blend.source), destination = TermsOf(blend.destination);
  if (blend.alphaChannel) {
    return BlendFours<false>(
        frame, texels, count, [&](uint16x8_t t, uint16x8_t f, uint16x8_t& s, uint16x8_t& d) {
          const uint16x8_t alpha = Divide255(vmulq_u16(SpreadAlpha(t), vertexAlpha));
          s = Weight(source, alpha, t, f);
          d = Weight(destination, alpha, t, f);
        });
  }
  return BlendFours<true>(frame, texels, count,
                          [&](uint16x8_t t, uint16x8_t f, uint16x8_t& s, uint16x8_t& d) {
                            s = Weight(source, vertexAlpha, t, f);
                            d = Weight(destination, vertexAlpha, t, f);
                          });
}

void Blend(const SpanBlend& blend, uint32_t* frame, const uint32_t* texels, int count) {
  int done = 0;
  const uint16x8_t full = vdupq_n_u16(255);
  switch (blend.kind) {
    case SpanBlendKind::kNothing: return;
    case SpanBlendKind::kCopy: {
      bool keyed = false;
      done = Copy(frame, texels, count, keyed);
      break;
    }
    case SpanBlendKind::kConstant: {
      const uint16x8_t s = vdupq_n_u16(static_cast<uint16_t>(blend.sourceWeight));
      const uint16x8_t d = vdupq_n_u16(static_cast<uint16_t>(blend.destinationWeight));
      done = BlendFours<true>(frame, texels, count,
                              [&](uint16x8_t, uint16x8_t, uint16x8_t& sw, uint16x8_t& dw) {
                                sw = s;
                                dw = d;
                              });
      break;
    }
    case SpanBlendKind::kAlphaOver:
      if (blend.vertexAlpha == 255) {
        done = BlendFours<false>(frame, texels, count,
                                 [&](uint16x8_t t, uint16x8_t, uint16x8_t& s, uint16x8_t& d) {
                                   s = SpreadAlpha(t);
                                   d = vsubq_u16(full, s);
                                 });
      } else {
        const uint16x8_t vertexAlpha = vdupq_n_u16(static_cast<uint16_t>(blend.vertexAlpha));
        done = BlendFours<false>(frame, texels, count,
                                 [&](uint16x8_t t, uint16x8_t, uint16x8_t& s, uint16x8_t& d) {
                                   s = Divide255(vmulq_u16(SpreadAlpha(t), vertexAlpha));
                                   d = vsubq_u16(full, s);
                                 });
      }
      break;
    case SpanBlendKind::kGeneral:
      // A picture whose alpha is its shape (shadows, reflections) is rare: the reference
      // loop mixes those.
      if (!blend.coverage) done = General(blend, frame, texels, count);
      break;
  }
  if (done < count) ScalarBlendSpan(blend, frame + done, texels + done, count - done);
}

bool CopyUnkeyed(uint32_t* frame, const uint32_t* texels, int count) {
  bool keyed = false;
  const int done = Copy(frame, texels, count, keyed);
  const bool restUnkeyed = done == count ||
                           ScalarCopyUnkeyedSpan(frame + done, texels + done, count - done);
  return !keyed && restUnkeyed;
}

const SpanKernels kNeonKernels{
    "neon", Blend, GatherTexels, CopyUnkeyed, ScalarFilterAcross, ScalarFilterDown};

}  // namespace neon_spans

const SpanKernels* NeonSpanKernels() { return &neon_spans::kNeonKernels; }

#else

const SpanKernels* NeonSpanKernels() { return nullptr; }

#endif
