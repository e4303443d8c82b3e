// The inner loops with SSE2, which every x86-64 processor has. Four pixels at a time, each
// channel in a 16-bit lane: every product of a channel and a weight is at most 255 x 256, so
// the lanes hold the plain C++ loops' sums exactly, and the same rounding gives the same
// pixels. The few pixels past the last group of four go through the plain loops.
#include "runtime/draw/span_kernels.h"

#include <cstring>

#if defined(__SSE2__)
#include <emmintrin.h>

#include "runtime/draw/pixel_spans.h"
#include "runtime/draw/texel_sampling.h"

namespace sse2_spans {

inline __m128i Load(const void* p) { return _mm_loadu_si128(static_cast<const __m128i*>(p)); }
inline void Store(void* p, __m128i v) { _mm_storeu_si128(static_cast<__m128i*>(p), v); }

inline __m128i Select(__m128i mask, __m128i whereSet, __m128i elsewhere) {
  return _mm_or_si128(_mm_and_si128(mask, whereSet), _mm_andnot_si128(mask, elsewhere));
}

// All ones on the texels whose alpha byte is 0.
inline __m128i KeyedMask(__m128i texels) {
  return _mm_cmpeq_epi32(_mm_srli_epi32(texels, 24), _mm_setzero_si128());
}

// Div255 per 16-bit lane, for lanes up to 65025: (y + (y >> 8)) >> 8 and (y x 257) >> 16 agree
// for every y = x + 128 up to 65153.
inline __m128i Divide255(__m128i x) {
  return _mm_mulhi_epu16(_mm_add_epi16(x, _mm_set1_epi16(128)), _mm_set1_epi16(257));
}

// Div255(min(t s + f d, 255 x 255)) per lane; t s and f d are each at most 255 x 255, their
// sum saturates at 65535 and is then brought down to 65025.
inline __m128i Mix(__m128i t, __m128i f, __m128i s, __m128i d) {
  const __m128i sum = _mm_adds_epu16(_mm_mullo_epi16(t, s), _mm_mullo_epi16(f, d));
  return Divide255(
      _mm_sub_epi16(sum, _mm_subs_epu16(sum, _mm_set1_epi16(static_cast<short>(255 * 255)))));
}

// Each pixel's alpha lane copied to its four lanes.
inline __m128i SpreadAlpha(__m128i pixels16) {
  return _mm_shufflehi_epi16(_mm_shufflelo_epi16(pixels16, 0xFF), 0xFF);
}

// Blends four pixels at a time: factors(texels, frame, s, d) sets the weights of two pixels
// in 16-bit lanes. Texels with alpha 0 keep the frame pixel when keepKeyed; with coverage,
// each result is then mixed with the frame pixel by its texel's alpha. Returns how many
// pixels were done.
template <bool keepKeyed, class Factors, bool coverage = false>
inline int BlendFours(uint32_t* frame, const uint32_t* texels, int count, const Factors& factors) {
  const __m128i zero = _mm_setzero_si128(), colour = _mm_set1_epi32(0xFFFFFF);
  int i = 0;
  for (; i + 4 <= count; i += 4) {
    const __m128i t = Load(texels + i), f = Load(frame + i);
    const __m128i tLow = _mm_unpacklo_epi8(t, zero), tHigh = _mm_unpackhi_epi8(t, zero);
    const __m128i fLow = _mm_unpacklo_epi8(f, zero), fHigh = _mm_unpackhi_epi8(f, zero);
    __m128i s, d;
    factors(tLow, fLow, s, d);
    __m128i low = Mix(tLow, fLow, s, d);
    factors(tHigh, fHigh, s, d);
    __m128i high = Mix(tHigh, fHigh, s, d);
    if (coverage) {
      const __m128i full = _mm_set1_epi16(255), aLow = SpreadAlpha(tLow),
                    aHigh = SpreadAlpha(tHigh);
      low = Mix(low, fLow, aLow, _mm_sub_epi16(full, aLow));
      high = Mix(high, fHigh, aHigh, _mm_sub_epi16(full, aHigh));
    }
    __m128i out = _mm_and_si128(_mm_packus_epi16(low, high), colour);
    if (keepKeyed) out = Select(KeyedMask(t), f, out);
    Store(frame + i, out);
  }
  return i;
}

int Copy(uint32_t* frame, const uint32_t* texels, int count, bool& keyed) {
  const __m128i colour = _mm_set1_epi32(0xFFFFFF);
  __m128i anyKeyed = _mm_setzero_si128();
  int i = 0;
  for (; i + 4 <= count; i += 4) {
    const __m128i t = Load(texels + i);
    const __m128i mask = KeyedMask(t);
    // Opaque groups, most of a frame's tiles, leave the frame unread.
    if (_mm_movemask_epi8(mask) == 0) {
      Store(frame + i, _mm_and_si128(t, colour));
      continue;
    }
    anyKeyed = _mm_or_si128(anyKeyed, mask);
    Store(frame + i, Select(mask, Load(frame + i), _mm_and_si128(t, colour)));
  }
  keyed = _mm_movemask_epi8(anyKeyed) != 0;
  return i;
}

int General(const SpanBlend& blend, uint32_t* frame, const uint32_t* texels, int count) {
  const __m128i vertexAlpha = _mm_set1_epi16(static_cast<short>(blend.vertexAlpha));
  auto terms = [](const FactorTerms& k) {
    struct Terms {
      __m128i k0, kA, kS, kD;
    };
    return Terms{_mm_set1_epi16(static_cast<short>(k.k0)), _mm_set1_epi16(static_cast<short>(k.kA)),
                 _mm_set1_epi16(static_cast<short>(k.kS)),
                 _mm_set1_epi16(static_cast<short>(k.kD))};
  };
  const auto source = terms(blend.source), destination = terms(blend.destination);
  // Each weight comes to 0..255; the 16-bit lanes wrap on the way like the integers do not.
  auto weight = [](const decltype(source)& k, __m128i alpha, __m128i t, __m128i f) {
    return _mm_add_epi16(_mm_add_epi16(k.k0, _mm_mullo_epi16(k.kA, alpha)),
                         _mm_add_epi16(_mm_mullo_epi16(k.kS, t), _mm_mullo_epi16(k.kD, f)));
  };
  auto vertexWeights = [&](__m128i t, __m128i f, __m128i& s, __m128i& d) {
    s = weight(source, vertexAlpha, t, f);
    d = weight(destination, vertexAlpha, t, f);
  };
  if (blend.coverage)
    return BlendFours<false, decltype(vertexWeights), true>(frame, texels, count, vertexWeights);
  if (blend.alphaChannel) {
    return BlendFours<false>(
        frame, texels, count, [&](__m128i t, __m128i f, __m128i& s, __m128i& d) {
          const __m128i alpha = Divide255(_mm_mullo_epi16(SpreadAlpha(t), vertexAlpha));
          s = weight(source, alpha, t, f);
          d = weight(destination, alpha, t, f);
        });
  }
  return BlendFours<true>(frame, texels, count, vertexWeights);
}

void Blend(const SpanBlend& blend, uint32_t* frame, const uint32_t* texels, int count) {
  int done = 0;
  switch (blend.kind) {
    case SpanBlendKind::kNothing: return;
    case SpanBlendKind::kCopy: {
      bool keyed = false;
      done = Copy(frame, texels, count, keyed);
      break;
    }
    case SpanBlendKind::kConstant: {
      const __m128i s = _mm_set1_epi16(static_cast<short>(blend.sourceWeight));
      const __m128i d = _mm_set1_epi16(static_cast<short>(blend.destinationWeight));
      done = BlendFours<true>(frame, texels, count,
                              [&](__m128i, __m128i, __m128i& sw, __m128i& dw) {
                                sw = s;
                                dw = d;
                              });
      break;
    }
    case SpanBlendKind::kAlphaOver: {
      const __m128i full = _mm_set1_epi16(255);
      if (blend.vertexAlpha == 255) {
        done = BlendFours<false>(frame, texels, count,
                                 [&](__m128i t, __m128i, __m128i& s, __m128i& d) {
                                   s = SpreadAlpha(t);
                                   d = _mm_sub_epi16(full, s);
                                 });
      } else {
        const __m128i vertexAlpha = _mm_set1_epi16(static_cast<short>(blend.vertexAlpha));
        done = BlendFours<false>(frame, texels, count,
                                 [&](__m128i t, __m128i, __m128i& s, __m128i& d) {
                                   s = Divide255(_mm_mullo_epi16(SpreadAlpha(t), vertexAlpha));
                                   d = _mm_sub_epi16(full, s);
                                 });
      }
      break;
    }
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

void FilterAcross(const uint32_t* row, const int32_t* left, const int32_t* right,
                  const uint8_t* fractions, int count, uint16_t* across) {
  const __m128i zero = _mm_setzero_si128(), whole = _mm_set1_epi16(256),
                differ = _mm_set1_epi16(0x100);
  const __m128i alphaLanes = _mm_set_epi16(-1, 0, 0, 0, -1, 0, 0, 0);
  int i = 0;
  for (; i + 4 <= count; i += 4) {
    const __m128i a = _mm_set_epi32(
        static_cast<int>(row[left[i + 3]]), static_cast<int>(row[left[i + 2]]),
        static_cast<int>(row[left[i + 1]]), static_cast<int>(row[left[i]]));
    const __m128i b = _mm_set_epi32(
        static_cast<int>(row[right[i + 3]]), static_cast<int>(row[right[i + 2]]),
        static_cast<int>(row[right[i + 1]]), static_cast<int>(row[right[i]]));
    int32_t four;
    std::memcpy(&four, fractions + i, sizeof four);
    const __m128i f16 = _mm_unpacklo_epi8(_mm_cvtsi32_si128(four), zero);
    const __m128i pairs = _mm_unpacklo_epi16(f16, f16);  // f0 f0 f1 f1 f2 f2 f3 f3
    const __m128i fractionsOf[2] = {_mm_unpacklo_epi32(pairs, pairs),
                                    _mm_unpackhi_epi32(pairs, pairs)};
    const __m128i aHalves[2] = {_mm_unpacklo_epi8(a, zero), _mm_unpackhi_epi8(a, zero)};
    const __m128i bHalves[2] = {_mm_unpacklo_epi8(b, zero), _mm_unpackhi_epi8(b, zero)};
    for (int half = 0; half < 2; ++half) {
      const __m128i fx = fractionsOf[half], gx = _mm_sub_epi16(whole, fx);
      const __m128i sum = _mm_add_epi16(_mm_mullo_epi16(aHalves[half], gx),
                                        _mm_mullo_epi16(bHalves[half], fx));
      const __m128i alpha = Select(_mm_cmpeq_epi16(aHalves[half], bHalves[half]), aHalves[half],
                                   differ);
      Store(across + 4 * i + 8 * half, Select(alphaLanes, alpha, sum));
    }
  }
  if (i < count)
    ScalarFilterAcross(row, left + i, right + i, fractions + i, count - i, across + 4 * i);
}

// (u up + l fy + 0x8000) >> 16 per lane of two pixels, in 32 bits, packed back to 16.
inline __m128i Down(__m128i u, __m128i l, __m128i up, __m128i fy) {
  const __m128i uLow = _mm_mullo_epi16(u, up), uHigh = _mm_mulhi_epu16(u, up);
  const __m128i lLow = _mm_mullo_epi16(l, fy), lHigh = _mm_mulhi_epu16(l, fy);
  const __m128i half = _mm_set1_epi32(0x8000);
  const __m128i first = _mm_add_epi32(
      _mm_add_epi32(_mm_unpacklo_epi16(uLow, uHigh), _mm_unpacklo_epi16(lLow, lHigh)), half);
  const __m128i second = _mm_add_epi32(
      _mm_add_epi32(_mm_unpackhi_epi16(uLow, uHigh), _mm_unpackhi_epi16(lLow, lHigh)), half);
  return _mm_packs_epi32(_mm_srli_epi32(first, 16), _mm_srli_epi32(second, 16));
}

// The alpha lanes of four pixels (two registers) as 32-bit lanes.
inline __m128i AlphasOf(__m128i first, __m128i second) {
  return _mm_packs_epi32(_mm_srli_epi64(first, 48), _mm_srli_epi64(second, 48));
}

void FilterDown(const uint16_t* upper, const uint16_t* lower, uint32_t fy, bool alphaChannel,
                int count, uint32_t* texels, uint32_t* mixed) {
  const __m128i up = _mm_set1_epi16(static_cast<short>(256 - fy)),
                down = _mm_set1_epi16(static_cast<short>(fy));
  const __m128i colour = _mm_set1_epi32(0xFFFFFF), byte = _mm_set1_epi32(0xFF),
                zero = _mm_setzero_si128();
  int i = 0;
  for (; i + 4 <= count; i += 4) {
    const __m128i u0 = Load(upper + 4 * i), u1 = Load(upper + 4 * i + 8);
    const __m128i l0 = Load(lower + 4 * i), l1 = Load(lower + 4 * i + 8);
    const __m128i rgb = _mm_and_si128(
        _mm_packus_epi16(Down(u0, l0, up, down), Down(u1, l1, up, down)), colour);
    const __m128i upperAlpha = AlphasOf(u0, u1), lowerAlpha = AlphasOf(l0, l1);
    Store(mixed + i, _mm_or_si128(_mm_srli_epi32(_mm_or_si128(upperAlpha, lowerAlpha), 8),
                                  _mm_xor_si128(upperAlpha, lowerAlpha)));
    const __m128i outAlpha = alphaChannel
                                 ? _mm_and_si128(upperAlpha, byte)
                                 : _mm_and_si128(_mm_cmpgt_epi32(upperAlpha, _mm_set1_epi32(127)),
                                                 byte);
    const __m128i texel = _mm_or_si128(_mm_slli_epi32(outAlpha, 24), rgb);
    Store(texels + i, _mm_andnot_si128(_mm_cmpeq_epi32(upperAlpha, zero), texel));
  }
  if (i < count)
    ScalarFilterDown(upper + 4 * i, lower + 4 * i, fy, alphaChannel, count - i, texels + i,
                     mixed + i);
}

// Low 32 bits of the products of 32-bit lanes: SSE2 multiplies two lanes at a time.
inline __m128i Multiply32(__m128i a, __m128i b) {
  const __m128i even = _mm_mul_epu32(a, b);
  const __m128i odd = _mm_mul_epu32(_mm_srli_epi64(a, 32), _mm_srli_epi64(b, 32));
  return _mm_unpacklo_epi32(_mm_shuffle_epi32(even, _MM_SHUFFLE(0, 0, 2, 0)),
                            _mm_shuffle_epi32(odd, _MM_SHUFFLE(0, 0, 2, 0)));
}

inline __m128 Channel(__m128i texels, int shift) {
  return _mm_cvtepi32_ps(_mm_and_si128(_mm_srli_epi32(texels, shift), _mm_set1_epi32(0xFF)));
}

// FilterFourSlow of four pixels, one a 32-bit lane, the filter done a row at a time: each
// row's alpha-weighted sums (at most 255 x 255 x 256) are whole numbers below 2^24, which
// single precision holds exactly, as it does the alpha sum of the four texels. The colour
// sums of both rows go past that, so each quotient is first estimated in floating point
// (within a ten-thousandth), then set right by the remainder of the exact sum, in 32-bit
// integers (the sum and every product stay below 2^32).
inline __attribute__((always_inline)) __m128i FilterFourMixed(__m128i a, __m128i b, __m128i c,
                                                              __m128i d, __m128i fx, uint32_t fy,
                                                              bool alphaChannel) {
  const __m128i gx = _mm_sub_epi32(_mm_set1_epi32(256), fx);
  const __m128i fyLanes = _mm_set1_epi32(static_cast<int>(fy)),
                gyLanes = _mm_set1_epi32(static_cast<int>(256 - fy));
  const __m128 Fx = _mm_cvtepi32_ps(fx), Gx = _mm_cvtepi32_ps(gx);
  const __m128 Fy = _mm_set1_ps(static_cast<float>(fy)),
               Gy = _mm_set1_ps(static_cast<float>(256 - fy));
  const __m128 alphaA = _mm_cvtepi32_ps(_mm_srli_epi32(a, 24)),
               alphaB = _mm_cvtepi32_ps(_mm_srli_epi32(b, 24)),
               alphaC = _mm_cvtepi32_ps(_mm_srli_epi32(c, 24)),
               alphaD = _mm_cvtepi32_ps(_mm_srli_epi32(d, 24));
  // Each texel's weight across its row times its alpha.
  const __m128 weightA = _mm_mul_ps(Gx, alphaA), weightB = _mm_mul_ps(Fx, alphaB),
               weightC = _mm_mul_ps(Gx, alphaC), weightD = _mm_mul_ps(Fx, alphaD);
  const __m128 sumF = _mm_add_ps(_mm_mul_ps(Gy, _mm_add_ps(weightA, weightB)),
                                 _mm_mul_ps(Fy, _mm_add_ps(weightC, weightD)));
  const __m128 reciprocal = _mm_div_ps(_mm_set1_ps(1.0f), sumF);
  const __m128i sum = _mm_cvttps_epi32(sumF);
  const __m128i half = _mm_srli_epi32(sum, 1);
  const __m128 halfF = _mm_cvtepi32_ps(half);
  const __m128i zero = _mm_setzero_si128(), one = _mm_set1_epi32(1);
  __m128i out = zero;
#pragma GCC unroll 3
  for (int shift = 0; shift <= 16; shift += 8) {
    const __m128 upper = _mm_add_ps(_mm_mul_ps(weightA, Channel(a, shift)),
                                    _mm_mul_ps(weightB, Channel(b, shift)));
    const __m128 lower = _mm_add_ps(_mm_mul_ps(weightC, Channel(c, shift)),
                                    _mm_mul_ps(weightD, Channel(d, shift)));
    const __m128i exact = _mm_add_epi32(_mm_add_epi32(Multiply32(gyLanes, _mm_cvttps_epi32(upper)),
                                                      Multiply32(fyLanes, _mm_cvttps_epi32(lower))),
                                        half);
    const __m128 estimate = _mm_mul_ps(
        _mm_add_ps(_mm_add_ps(_mm_mul_ps(Gy, upper), _mm_mul_ps(Fy, lower)), halfF), reciprocal);
    const __m128i q = _mm_cvttps_epi32(estimate);
    const __m128i remainder = _mm_sub_epi32(exact, Multiply32(q, sum));
    // One less where the remainder is negative, one more where it is the sum or more.
    const __m128i quotient = _mm_add_epi32(_mm_add_epi32(q, _mm_cmplt_epi32(remainder, zero)),
                                           _mm_add_epi32(one, _mm_cmpgt_epi32(sum, remainder)));
    out = _mm_or_si128(out, _mm_slli_epi32(quotient, shift));
  }
  __m128i alpha = _mm_srli_epi32(_mm_add_epi32(sum, _mm_set1_epi32(32768)), 16);
  if (!alphaChannel)
    alpha = _mm_and_si128(_mm_cmpgt_epi32(alpha, _mm_set1_epi32(127)), _mm_set1_epi32(0xFF));
  out = _mm_or_si128(out, _mm_slli_epi32(alpha, 24));
  return _mm_andnot_si128(_mm_cmpeq_epi32(sum, zero), out);
}

void FilterMixed(const uint32_t* top, const uint32_t* bottom, int width, const int32_t* left,
                 const int32_t* right, const uint8_t* fractions, uint32_t fy, bool alphaChannel,
                 const uint32_t* mixed, int count, uint32_t* texels) {
  const __m128i zero = _mm_setzero_si128();
  int i = 0;
  for (; i + 4 <= count; i += 4) {
    const __m128i plain = _mm_cmpeq_epi32(Load(mixed + i), zero);
    if (_mm_movemask_epi8(plain) == 0xFFFF) continue;
    const int32_t* l = left + i;
    const int32_t* r = right + i;
    auto fetch = [](const uint32_t* row, const int32_t* at) {
      return _mm_set_epi32(static_cast<int>(row[at[3]]), static_cast<int>(row[at[2]]),
                           static_cast<int>(row[at[1]]), static_cast<int>(row[at[0]]));
    };
    int32_t four;
    std::memcpy(&four, fractions + i, sizeof four);
    const __m128i fx = _mm_unpacklo_epi16(_mm_unpacklo_epi8(_mm_cvtsi32_si128(four), zero), zero);
    const __m128i filtered = FilterFourMixed(fetch(top, l), fetch(top, r), fetch(bottom, l),
                                             fetch(bottom, r), fx, fy, alphaChannel);
    Store(texels + i, Select(plain, Load(texels + i), filtered));
  }
  if (i < count)
    ScalarFilterMixed(top, bottom, width, left + i, right + i, fractions + i, fy, alphaChannel,
                      mixed + i, count - i, texels + i);
}

const SpanKernels kKernels{"sse2",       Blend,      GatherTexels, CopyUnkeyed,
                           FilterAcross, FilterDown, FilterMixed};

}  // namespace sse2_spans

const SpanKernels* Sse2SpanKernels() { return &sse2_spans::kKernels; }

void StreamPixels(uint32_t* to, const uint32_t* from, size_t count) {
  size_t i = 0;
  for (; i < count && (reinterpret_cast<uintptr_t>(to + i) & 15) != 0; ++i) to[i] = from[i];
  for (; i + 16 <= count; i += 16) {
    auto* target = reinterpret_cast<__m128i*>(to + i);
    const uint32_t* source = from + i;
    _mm_stream_si128(target, sse2_spans::Load(source));
    _mm_stream_si128(target + 1, sse2_spans::Load(source + 4));
    _mm_stream_si128(target + 2, sse2_spans::Load(source + 8));
    _mm_stream_si128(target + 3, sse2_spans::Load(source + 12));
  }
  for (; i < count; ++i) to[i] = from[i];
  // The stores are weakly ordered: they land before the band is reported done.
  _mm_sfence();
}

#else

const SpanKernels* Sse2SpanKernels() { return nullptr; }

void StreamPixels(uint32_t* to, const uint32_t* from, size_t count) {
  std::memcpy(to, from, count * sizeof(uint32_t));
}

#endif
