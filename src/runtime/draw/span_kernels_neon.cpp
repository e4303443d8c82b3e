// The blending loops with NEON, which every aarch64 processor has: the SSE2 set's arithmetic,
// two pixels' channels in eight 16-bit lanes, where every product of a channel and a weight
// (at most 255 x 255) is held exactly, so the pixels are the plain loops' to the bit. The
// bilinear passes stay the plain loops, which the compiler vectorises for NEON itself, but
// for the pixels whose four texels have mixed alphas.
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
template <bool keepKeyed, class Factors, bool coverage = false>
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
    uint16x8_t low = Mix(tLow, fLow, s, d);
    factors(tHigh, fHigh, s, d);
    uint16x8_t high = Mix(tHigh, fHigh, s, d);
    if (coverage) {
      const uint16x8_t full = vdupq_n_u16(255), aLow = SpreadAlpha(tLow),
                       aHigh = SpreadAlpha(tHigh);
      low = Mix(low, fLow, aLow, vsubq_u16(full, aLow));
      high = Mix(high, fHigh, aHigh, vsubq_u16(full, aHigh));
    }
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
  auto vertexWeights = [&](uint16x8_t t, uint16x8_t f, uint16x8_t& s, uint16x8_t& d) {
    s = Weight(source, vertexAlpha, t, f);
    d = Weight(destination, vertexAlpha, t, f);
  };
  if (blend.coverage)
    return BlendFours<false, decltype(vertexWeights), true>(frame, texels, count, vertexWeights);
  if (blend.alphaChannel) {
    return BlendFours<false>(
        frame, texels, count, [&](uint16x8_t t, uint16x8_t f, uint16x8_t& s, uint16x8_t& d) {
          const uint16x8_t alpha = Divide255(vmulq_u16(SpreadAlpha(t), vertexAlpha));
          s = Weight(source, alpha, t, f);
          d = Weight(destination, alpha, t, f);
        });
  }
  return BlendFours<true>(frame, texels, count, vertexWeights);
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
    case SpanBlendKind::kGeneral: done = General(blend, frame, texels, count); break;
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

inline float32x4_t Channel(uint32x4_t texels, int shift) {
  return vcvtq_f32_u32(vandq_u32(vshlq_u32(texels, vdupq_n_s32(-shift)), vdupq_n_u32(0xFF)));
}

// FilterFourSlow of four pixels, one a 32-bit lane, the filter done a row at a time: each
// row's alpha-weighted sums (at most 255 x 255 x 256) are whole numbers below 2^24, which
// single precision holds exactly, as it does the alpha sum of the four texels. The colour
// sums of both rows go past that, so each quotient is first estimated in floating point
// (within a ten-thousandth), then set right by the remainder of the exact sum, in 32-bit
// integers (the sum and every product stay below 2^32).
uint32x4_t FilterFourMixed(uint32x4_t a, uint32x4_t b, uint32x4_t c, uint32x4_t d, uint32x4_t fx,
                           uint32_t fy, bool alphaChannel) {
  const uint32x4_t fyLanes = vdupq_n_u32(fy), gyLanes = vdupq_n_u32(256 - fy);
  const float32x4_t Fx = vcvtq_f32_u32(fx), Gx = vcvtq_f32_u32(vsubq_u32(vdupq_n_u32(256), fx));
  const float32x4_t Fy = vdupq_n_f32(static_cast<float>(fy)),
                    Gy = vdupq_n_f32(static_cast<float>(256 - fy));
  const float32x4_t alphaA = vcvtq_f32_u32(vshrq_n_u32(a, 24)),
                    alphaB = vcvtq_f32_u32(vshrq_n_u32(b, 24)),
                    alphaC = vcvtq_f32_u32(vshrq_n_u32(c, 24)),
                    alphaD = vcvtq_f32_u32(vshrq_n_u32(d, 24));
  // Each texel's weight across its row times its alpha.
  const float32x4_t weightA = vmulq_f32(Gx, alphaA), weightB = vmulq_f32(Fx, alphaB),
                    weightC = vmulq_f32(Gx, alphaC), weightD = vmulq_f32(Fx, alphaD);
  const float32x4_t sumF = vaddq_f32(vmulq_f32(Gy, vaddq_f32(weightA, weightB)),
                                     vmulq_f32(Fy, vaddq_f32(weightC, weightD)));
  const float32x4_t reciprocal = vdivq_f32(vdupq_n_f32(1.0f), sumF);
  const uint32x4_t sum = vcvtq_u32_f32(sumF);
  const uint32x4_t half = vshrq_n_u32(sum, 1);
  const float32x4_t halfF = vcvtq_f32_u32(half);
  uint32x4_t out = vdupq_n_u32(0);
  for (int shift = 0; shift <= 16; shift += 8) {
    const float32x4_t upper = vaddq_f32(vmulq_f32(weightA, Channel(a, shift)),
                                        vmulq_f32(weightB, Channel(b, shift)));
    const float32x4_t lower = vaddq_f32(vmulq_f32(weightC, Channel(c, shift)),
                                        vmulq_f32(weightD, Channel(d, shift)));
    const uint32x4_t exact = vaddq_u32(vaddq_u32(vmulq_u32(gyLanes, vcvtq_u32_f32(upper)),
                                                 vmulq_u32(fyLanes, vcvtq_u32_f32(lower))),
                                       half);
    const float32x4_t estimate = vmulq_f32(
        vaddq_f32(vaddq_f32(vmulq_f32(Gy, upper), vmulq_f32(Fy, lower)), halfF), reciprocal);
    const uint32x4_t q = vcvtq_u32_f32(estimate);
    const int32x4_t remainder = vreinterpretq_s32_u32(vsubq_u32(exact, vmulq_u32(q, sum)));
    // One less where the remainder is negative, one more where it is the sum or more.
    const uint32x4_t quotient = vaddq_u32(
        vsubq_u32(q, vshrq_n_u32(vreinterpretq_u32_s32(remainder), 31)),
        vshrq_n_u32(vcgeq_s32(remainder, vreinterpretq_s32_u32(sum)), 31));
    out = vorrq_u32(out, vshlq_u32(quotient, vdupq_n_s32(shift)));
  }
  uint32x4_t alpha = vshrq_n_u32(vaddq_u32(sum, vdupq_n_u32(32768)), 16);
  if (!alphaChannel) alpha = vshrq_n_u32(vcgtq_u32(alpha, vdupq_n_u32(127)), 24);
  out = vorrq_u32(out, vshlq_n_u32(alpha, 24));
  return vbicq_u32(out, vceqq_u32(sum, vdupq_n_u32(0)));
}

void FilterMixed(const uint32_t* top, const uint32_t* bottom, int width, const int32_t* left,
                 const int32_t* right, const uint8_t* fractions, uint32_t fy, bool alphaChannel,
                 const uint32_t* mixed, int count, uint32_t* texels) {
  int i = 0;
  for (; i + 4 <= count; i += 4) {
    const uint32x4_t marked = vtstq_u32(vld1q_u32(mixed + i), vld1q_u32(mixed + i));
    if (vmaxvq_u32(marked) == 0) continue;
    const int32_t* l = left + i;
    const int32_t* r = right + i;
    auto fetch = [](const uint32_t* row, const int32_t* at) {
      const uint32_t lanes[4] = {row[at[0]], row[at[1]], row[at[2]], row[at[3]]};
      return vld1q_u32(lanes);
    };
    const uint32x4_t fx = {fractions[i], fractions[i + 1], fractions[i + 2], fractions[i + 3]};
    const uint32x4_t filtered = FilterFourMixed(fetch(top, l), fetch(top, r), fetch(bottom, l),
                                                fetch(bottom, r), fx, fy, alphaChannel);
    vst1q_u32(texels + i, vbslq_u32(marked, filtered, vld1q_u32(texels + i)));
  }
  if (i < count)
    ScalarFilterMixed(top, bottom, width, left + i, right + i, fractions + i, fy, alphaChannel,
                      mixed + i, count - i, texels + i);
}

const SpanKernels kNeonKernels{
    "neon", Blend, GatherTexels, CopyUnkeyed, ScalarFilterAcross, ScalarFilterDown, FilterMixed};

}  // namespace neon_spans

const SpanKernels* NeonSpanKernels() { return &neon_spans::kNeonKernels; }

#else

const SpanKernels* NeonSpanKernels() { return nullptr; }

#endif
