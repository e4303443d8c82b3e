// The blending loops and the weighted bilinear filter with WebAssembly's 128-bit vectors, for
// the browser build compiled with them (-msimd128): the NEON set's arithmetic, two pixels'
// channels in eight 16-bit lanes, where every product of a channel and a weight (at most
// 255 x 255) is held exactly, so the pixels are the plain loops' to the bit. The other
// bilinear passes stay the plain loops, which the compiler vectorises itself.
#include "runtime/draw/span_kernels.h"

#if defined(__wasm_simd128__)
#include <wasm_simd128.h>

#include "runtime/draw/pixel_spans.h"
#include "runtime/draw/texel_sampling.h"

namespace wasm_spans {

inline v128_t Load(const void* p) { return wasm_v128_load(p); }
inline void Store(void* p, v128_t v) { wasm_v128_store(p, v); }

// Div255 per 16-bit lane, for lanes up to 65025.
inline v128_t Divide255(v128_t x) {
  x = wasm_i16x8_add(x, wasm_i16x8_splat(128));
  return wasm_u16x8_shr(wasm_i16x8_add(x, wasm_u16x8_shr(x, 8)), 8);
}

// Div255(min(t s + f d, 255 x 255)) per lane.
inline v128_t Mix(v128_t t, v128_t f, v128_t s, v128_t d) {
  return Divide255(wasm_u16x8_min(wasm_u16x8_add_sat(wasm_i16x8_mul(t, s), wasm_i16x8_mul(f, d)),
                                  wasm_u16x8_splat(255 * 255)));
}

// Each pixel's alpha lane copied to its four lanes.
inline v128_t SpreadAlpha(v128_t pixels16) {
  return wasm_i16x8_shuffle(pixels16, pixels16, 3, 3, 3, 3, 7, 7, 7, 7);
}

inline v128_t KeyedMask(v128_t texels) {
  return wasm_i32x4_eq(wasm_u32x4_shr(texels, 24), wasm_i32x4_splat(0));
}

// As the SSE2 set's BlendFours: four pixels at a time, returns how many were done.
template <bool keepKeyed, class Factors, bool coverage = false>
inline int BlendFours(uint32_t* frame, const uint32_t* texels, int count, const Factors& factors) {
  const v128_t colour = wasm_i32x4_splat(0xFFFFFF);
  int i = 0;
  for (; i + 4 <= count; i += 4) {
    const v128_t t = Load(texels + i), f = Load(frame + i);
    const v128_t tLow = wasm_u16x8_extend_low_u8x16(t), tHigh = wasm_u16x8_extend_high_u8x16(t);
    const v128_t fLow = wasm_u16x8_extend_low_u8x16(f), fHigh = wasm_u16x8_extend_high_u8x16(f);
    v128_t s, d;
    factors(tLow, fLow, s, d);
    v128_t low = Mix(tLow, fLow, s, d);
    factors(tHigh, fHigh, s, d);
    v128_t high = Mix(tHigh, fHigh, s, d);
    if (coverage) {
      const v128_t full = wasm_i16x8_splat(255), aLow = SpreadAlpha(tLow),
                   aHigh = SpreadAlpha(tHigh);
      low = Mix(low, fLow, aLow, wasm_i16x8_sub(full, aLow));
      high = Mix(high, fHigh, aHigh, wasm_i16x8_sub(full, aHigh));
    }
    v128_t out = wasm_v128_and(wasm_u8x16_narrow_i16x8(low, high), colour);
    if (keepKeyed) out = wasm_v128_bitselect(f, out, KeyedMask(t));
    Store(frame + i, out);
  }
  return i;
}

int Copy(uint32_t* frame, const uint32_t* texels, int count, bool& keyed) {
  const v128_t colour = wasm_i32x4_splat(0xFFFFFF);
  v128_t anyKeyed = wasm_i32x4_splat(0);
  int i = 0;
  for (; i + 4 <= count; i += 4) {
    const v128_t t = Load(texels + i);
    const v128_t mask = KeyedMask(t);
    anyKeyed = wasm_v128_or(anyKeyed, mask);
    Store(frame + i, wasm_v128_bitselect(Load(frame + i), wasm_v128_and(t, colour), mask));
  }
  keyed = wasm_v128_any_true(anyKeyed);
  return i;
}

struct WasmTerms {
  v128_t k0, kA, kS, kD;
};

// Each weight comes to 0..255; the lanes wrap on the way (a term of -1 is 0xFFFF).
inline WasmTerms TermsOf(const FactorTerms& k) {
  return {
      wasm_i16x8_splat(static_cast<int16_t>(k.k0)), wasm_i16x8_splat(static_cast<int16_t>(k.kA)),
      wasm_i16x8_splat(static_cast<int16_t>(k.kS)), wasm_i16x8_splat(static_cast<int16_t>(k.kD))};
}
inline v128_t Weight(const WasmTerms& k, v128_t alpha, v128_t t, v128_t f) {
  return wasm_i16x8_add(wasm_i16x8_add(k.k0, wasm_i16x8_mul(k.kA, alpha)),
                        wasm_i16x8_add(wasm_i16x8_mul(k.kS, t), wasm_i16x8_mul(k.kD, f)));
}

int General(const SpanBlend& blend, uint32_t* frame, const uint32_t* texels, int count) {
  const v128_t vertexAlpha = wasm_i16x8_splat(static_cast<int16_t>(blend.vertexAlpha));
  const WasmTerms source = TermsOf(blend.source), destination = TermsOf(blend.destination);
  auto vertexWeights = [&](v128_t t, v128_t f, v128_t& s, v128_t& d) {
    s = Weight(source, vertexAlpha, t, f);
    d = Weight(destination, vertexAlpha, t, f);
  };
  if (blend.coverage)
    return BlendFours<false, decltype(vertexWeights), true>(frame, texels, count, vertexWeights);
  if (blend.alphaChannel) {
    return BlendFours<false>(frame, texels, count, [&](v128_t t, v128_t f, v128_t& s, v128_t& d) {
      const v128_t alpha = Divide255(wasm_i16x8_mul(SpreadAlpha(t), vertexAlpha));
      s = Weight(source, alpha, t, f);
      d = Weight(destination, alpha, t, f);
    });
  }
  return BlendFours<true>(frame, texels, count, vertexWeights);
}

void Blend(const SpanBlend& blend, uint32_t* frame, const uint32_t* texels, int count) {
  int done = 0;
  const v128_t full = wasm_i16x8_splat(255);
  switch (blend.kind) {
    case SpanBlendKind::kNothing: return;
    case SpanBlendKind::kCopy: {
      bool keyed = false;
      done = Copy(frame, texels, count, keyed);
      break;
    }
    case SpanBlendKind::kConstant: {
      const v128_t s = wasm_i16x8_splat(static_cast<int16_t>(blend.sourceWeight));
      const v128_t d = wasm_i16x8_splat(static_cast<int16_t>(blend.destinationWeight));
      done = BlendFours<true>(frame, texels, count, [&](v128_t, v128_t, v128_t& sw, v128_t& dw) {
        sw = s;
        dw = d;
      });
      break;
    }
    case SpanBlendKind::kAlphaOver:
      if (blend.vertexAlpha == 255) {
        done = BlendFours<false>(frame, texels, count, [&](v128_t t, v128_t, v128_t& s, v128_t& d) {
          s = SpreadAlpha(t);
          d = wasm_i16x8_sub(full, s);
        });
      } else {
        const v128_t vertexAlpha = wasm_i16x8_splat(static_cast<int16_t>(blend.vertexAlpha));
        done = BlendFours<false>(frame, texels, count, [&](v128_t t, v128_t, v128_t& s, v128_t& d) {
          s = Divide255(wasm_i16x8_mul(SpreadAlpha(t), vertexAlpha));
          d = wasm_i16x8_sub(full, s);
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

inline v128_t Channel(v128_t texels, int shift) {
  return wasm_f32x4_convert_i32x4(
      wasm_v128_and(wasm_u32x4_shr(texels, shift), wasm_i32x4_splat(0xFF)));
}

// FilterFourSlow of four pixels, one a 32-bit lane, the filter done a row at a time: each
// row's alpha-weighted sums (at most 255 x 255 x 256) are whole numbers below 2^24, which
// single precision holds exactly, as it does the alpha sum of the four texels. The colour
// sums of both rows go past that, so each quotient is first estimated in floating point
// (within a ten-thousandth), then set right by the remainder of the exact sum, in 32-bit
// integers (the sum and every product stay below 2^32).
v128_t FilterFourMixed(v128_t a, v128_t b, v128_t c, v128_t d, v128_t fx, uint32_t fy,
                       bool alphaChannel) {
  const v128_t fyLanes = wasm_i32x4_splat(static_cast<int32_t>(fy)),
               gyLanes = wasm_i32x4_splat(static_cast<int32_t>(256 - fy));
  const v128_t Fx = wasm_f32x4_convert_i32x4(fx),
               Gx = wasm_f32x4_convert_i32x4(wasm_i32x4_sub(wasm_i32x4_splat(256), fx));
  const v128_t Fy = wasm_f32x4_splat(static_cast<float>(fy)),
               Gy = wasm_f32x4_splat(static_cast<float>(256 - fy));
  const v128_t alphaA = wasm_f32x4_convert_i32x4(wasm_u32x4_shr(a, 24)),
               alphaB = wasm_f32x4_convert_i32x4(wasm_u32x4_shr(b, 24)),
               alphaC = wasm_f32x4_convert_i32x4(wasm_u32x4_shr(c, 24)),
               alphaD = wasm_f32x4_convert_i32x4(wasm_u32x4_shr(d, 24));
  // Each texel's weight across its row times its alpha.
  const v128_t weightA = wasm_f32x4_mul(Gx, alphaA), weightB = wasm_f32x4_mul(Fx, alphaB),
               weightC = wasm_f32x4_mul(Gx, alphaC), weightD = wasm_f32x4_mul(Fx, alphaD);
  const v128_t sumF = wasm_f32x4_add(wasm_f32x4_mul(Gy, wasm_f32x4_add(weightA, weightB)),
                                     wasm_f32x4_mul(Fy, wasm_f32x4_add(weightC, weightD)));
  const v128_t reciprocal = wasm_f32x4_div(wasm_f32x4_splat(1.0f), sumF);
  const v128_t sum = wasm_i32x4_trunc_sat_f32x4(sumF);
  const v128_t half = wasm_u32x4_shr(sum, 1);
  const v128_t halfF = wasm_f32x4_convert_i32x4(half);
  const v128_t zero = wasm_i32x4_splat(0), one = wasm_i32x4_splat(1);
  v128_t out = zero;
  for (int shift = 0; shift <= 16; shift += 8) {
    const v128_t upper = wasm_f32x4_add(wasm_f32x4_mul(weightA, Channel(a, shift)),
                                        wasm_f32x4_mul(weightB, Channel(b, shift)));
    const v128_t lower = wasm_f32x4_add(wasm_f32x4_mul(weightC, Channel(c, shift)),
                                        wasm_f32x4_mul(weightD, Channel(d, shift)));
    const v128_t exact = wasm_i32x4_add(
        wasm_i32x4_add(wasm_i32x4_mul(gyLanes, wasm_i32x4_trunc_sat_f32x4(upper)),
                       wasm_i32x4_mul(fyLanes, wasm_i32x4_trunc_sat_f32x4(lower))),
        half);
    const v128_t estimate = wasm_f32x4_mul(
        wasm_f32x4_add(wasm_f32x4_add(wasm_f32x4_mul(Gy, upper), wasm_f32x4_mul(Fy, lower)), halfF),
        reciprocal);
    const v128_t q = wasm_i32x4_trunc_sat_f32x4(estimate);
    const v128_t remainder = wasm_i32x4_sub(exact, wasm_i32x4_mul(q, sum));
    // One less where the remainder is negative, one more where it is the sum or more.
    const v128_t quotient = wasm_i32x4_add(wasm_i32x4_add(q, wasm_i32x4_lt(remainder, zero)),
                                           wasm_i32x4_add(one, wasm_i32x4_gt(sum, remainder)));
    out = wasm_v128_or(out, wasm_i32x4_shl(quotient, shift));
  }
  v128_t alpha = wasm_u32x4_shr(wasm_i32x4_add(sum, wasm_i32x4_splat(32768)), 16);
  if (!alphaChannel)
    alpha = wasm_v128_and(wasm_i32x4_gt(alpha, wasm_i32x4_splat(127)), wasm_i32x4_splat(0xFF));
  out = wasm_v128_or(out, wasm_i32x4_shl(alpha, 24));
  return wasm_v128_andnot(out, wasm_i32x4_eq(sum, zero));
}

void FilterMixed(const uint32_t* top, const uint32_t* bottom, int width, const int32_t* left,
                 const int32_t* right, const uint8_t* fractions, uint32_t fy, bool alphaChannel,
                 const uint32_t* mixed, int count, uint32_t* texels) {
  const v128_t zero = wasm_i32x4_splat(0);
  int i = 0;
  for (; i + 4 <= count; i += 4) {
    const v128_t plain = wasm_i32x4_eq(Load(mixed + i), zero);
    if (wasm_i32x4_all_true(plain)) continue;
    const int32_t* l = left + i;
    const int32_t* r = right + i;
    auto fetch = [](const uint32_t* row, const int32_t* at) {
      return wasm_u32x4_make(row[at[0]], row[at[1]], row[at[2]], row[at[3]]);
    };
    const v128_t fx = wasm_u32x4_make(fractions[i], fractions[i + 1], fractions[i + 2],
                                      fractions[i + 3]);
    const v128_t filtered = FilterFourMixed(fetch(top, l), fetch(top, r), fetch(bottom, l),
                                            fetch(bottom, r), fx, fy, alphaChannel);
    Store(texels + i, wasm_v128_bitselect(Load(texels + i), filtered, plain));
  }
  if (i < count)
    ScalarFilterMixed(top, bottom, width, left + i, right + i, fractions + i, fy, alphaChannel,
                      mixed + i, count - i, texels + i);
}

const SpanKernels kWasmKernels{
    "wasm", Blend, GatherTexels, CopyUnkeyed, ScalarFilterAcross, ScalarFilterDown, FilterMixed};

}  // namespace wasm_spans

const SpanKernels* WasmSpanKernels() { return &wasm_spans::kWasmKernels; }

#else

const SpanKernels* WasmSpanKernels() { return nullptr; }

#endif
