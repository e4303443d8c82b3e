// The blending loops with AVX2, for the x86-64 processors that have it (and the fused
// multiply-add that comes with it, both checked at run time): the SSE2 set's arithmetic, line
// for line, on eight pixels at a time. AVX2's unpacking and packing work within each 128-bit
// half, so the halves hold pixels 0-3 and 4-7 exactly as two SSE2 registers would. A span
// longer than eight ends on a whole group of eight overlapping the one before; a shorter one
// is loaded and stored under a mask. The bilinear passes are the SSE2 set's, but for the
// pixels whose four texels have mixed alphas, which have their own eight-wide filter here;
// its sums are whole numbers that single precision holds exactly, fused or not.
//
// Only GCC on ELF systems builds this set: the functions are compiled for AVX2 by a pragma
// that the rest of the file's unity batch must not see, and MinGW does not align the stack
// for 32-byte vectors.
#include "runtime/draw/span_kernels.h"

#if defined(__x86_64__) && defined(__GNUC__) && !defined(__clang__) && defined(__ELF__)
#include <immintrin.h>

#include <algorithm>

#include "runtime/draw/pixel_spans.h"

#pragma GCC push_options
#pragma GCC target("avx2,fma")

namespace avx2_spans {

inline __m256i Load(const void* p) { return _mm256_loadu_si256(static_cast<const __m256i*>(p)); }
inline void Store(void* p, __m256i v) { _mm256_storeu_si256(static_cast<__m256i*>(p), v); }

inline __m256i Select(__m256i mask, __m256i whereSet, __m256i elsewhere) {
  return _mm256_blendv_epi8(elsewhere, whereSet, mask);
}

inline __m256i KeyedMask(__m256i texels) {
  return _mm256_cmpeq_epi32(_mm256_srli_epi32(texels, 24), _mm256_setzero_si256());
}

inline __m256i Divide255(__m256i x) {
  return _mm256_mulhi_epu16(_mm256_add_epi16(x, _mm256_set1_epi16(128)), _mm256_set1_epi16(257));
}

inline __m256i Mix(__m256i t, __m256i f, __m256i s, __m256i d) {
  const __m256i sum = _mm256_adds_epu16(_mm256_mullo_epi16(t, s), _mm256_mullo_epi16(f, d));
  return Divide255(_mm256_min_epu16(sum, _mm256_set1_epi16(static_cast<short>(255 * 255))));
}

inline __m256i SpreadAlpha(__m256i pixels16) {
  return _mm256_shufflehi_epi16(_mm256_shufflelo_epi16(pixels16, 0xFF), 0xFF);
}

// The lanes of a span's last, partial group of eight.
inline __m256i Wanted(int left) {
  return _mm256_cmpgt_epi32(_mm256_set1_epi32(left), _mm256_setr_epi32(0, 1, 2, 3, 4, 5, 6, 7));
}

// Eight pixels at a time; the last few pixels of the span are loaded and stored under a
// mask, so sprites a few pixels wide need no narrower loop. Does the whole span.
template <bool keepKeyed, class Factors, bool coverage = false>
inline int BlendEights(uint32_t* frame, const uint32_t* texels, int count, const Factors& factors) {
  const __m256i zero = _mm256_setzero_si256(), colour = _mm256_set1_epi32(0xFFFFFF);
  auto blend = [&](__m256i t, __m256i f) __attribute__((always_inline)) {
    const __m256i tLow = _mm256_unpacklo_epi8(t, zero), tHigh = _mm256_unpackhi_epi8(t, zero);
    const __m256i fLow = _mm256_unpacklo_epi8(f, zero), fHigh = _mm256_unpackhi_epi8(f, zero);
    __m256i s, d;
    factors(tLow, fLow, s, d);
    __m256i low = Mix(tLow, fLow, s, d);
    factors(tHigh, fHigh, s, d);
    __m256i high = Mix(tHigh, fHigh, s, d);
    if (coverage) {
      const __m256i full = _mm256_set1_epi16(255), aLow = SpreadAlpha(tLow),
                    aHigh = SpreadAlpha(tHigh);
      low = Mix(low, fLow, aLow, _mm256_sub_epi16(full, aLow));
      high = Mix(high, fHigh, aHigh, _mm256_sub_epi16(full, aHigh));
    }
    const __m256i out = _mm256_and_si256(_mm256_packus_epi16(low, high), colour);
    return keepKeyed ? Select(KeyedMask(t), f, out) : out;
  };
  if (count > 8 && count % 8 != 0) {
    // The last eight pixels are worked out first, from the frame as it was, and stored last
    // over the group before them, which gets the same values again: no masked loads and
    // stores, which cost far more than whole ones on some processors.
    const __m256i last = blend(Load(texels + count - 8), Load(frame + count - 8));
    for (int i = 0; i + 8 <= count; i += 8)
      Store(frame + i, blend(Load(texels + i), Load(frame + i)));
    Store(frame + count - 8, last);
    return count;
  }
  int i = 0;
  for (; i + 8 <= count; i += 8) Store(frame + i, blend(Load(texels + i), Load(frame + i)));
  if (i < count) {
    const __m256i wanted = Wanted(count - i);
    int* target = reinterpret_cast<int*>(frame + i);
    const __m256i t = _mm256_maskload_epi32(reinterpret_cast<const int*>(texels + i), wanted);
    _mm256_maskstore_epi32(target, wanted, blend(t, _mm256_maskload_epi32(target, wanted)));
  }
  return count;
}

// Eight texels into the frame, keyed ones leaving the frame's pixel; their lanes are added to
// anyKeyed. Opaque groups, most of a frame's tiles, leave the frame unread.
inline void CopyEight(uint32_t* frame, __m256i t, __m256i colour, __m256i& anyKeyed) {
  const __m256i mask = KeyedMask(t);
  if (_mm256_testz_si256(mask, mask)) {
    Store(frame, _mm256_and_si256(t, colour));
    return;
  }
  anyKeyed = _mm256_or_si256(anyKeyed, mask);
  Store(frame, Select(mask, Load(frame), _mm256_and_si256(t, colour)));
}

int Copy(uint32_t* frame, const uint32_t* texels, int count, bool& keyed) {
  const __m256i colour = _mm256_set1_epi32(0xFFFFFF);
  __m256i anyKeyed = _mm256_setzero_si256();
  if (count > 8 && count % 8 != 0) {
    // As in BlendEights: the last eight first, from the frame as it was, stored last.
    const int at = count - 8;
    const __m256i t = Load(texels + at);
    const __m256i mask = KeyedMask(t);
    anyKeyed = mask;
    const __m256i last = Select(mask, Load(frame + at), _mm256_and_si256(t, colour));
    for (int i = 0; i + 8 <= count; i += 8)
      CopyEight(frame + i, Load(texels + i), colour, anyKeyed);
    Store(frame + at, last);
    keyed = _mm256_movemask_epi8(anyKeyed) != 0;
    return count;
  }
  int i = 0;
  for (; i + 8 <= count; i += 8) CopyEight(frame + i, Load(texels + i), colour, anyKeyed);
  if (i < count) {
    const __m256i wanted = Wanted(count - i);
    int* target = reinterpret_cast<int*>(frame + i);
    const __m256i t = _mm256_maskload_epi32(reinterpret_cast<const int*>(texels + i), wanted);
    const __m256i mask = _mm256_and_si256(KeyedMask(t), wanted);
    anyKeyed = _mm256_or_si256(anyKeyed, mask);
    _mm256_maskstore_epi32(target, _mm256_andnot_si256(mask, wanted), _mm256_and_si256(t, colour));
  }
  keyed = _mm256_movemask_epi8(anyKeyed) != 0;
  return count;
}

struct Terms {
  __m256i k0, kA, kS, kD;
};

inline Terms TermsOf(const FactorTerms& k) {
  return {_mm256_set1_epi16(static_cast<short>(k.k0)), _mm256_set1_epi16(static_cast<short>(k.kA)),
          _mm256_set1_epi16(static_cast<short>(k.kS)), _mm256_set1_epi16(static_cast<short>(k.kD))};
}

// Each weight comes to 0..255; the lanes wrap on the way (a term of -1 is 0xFFFF).
inline __m256i Weight(const Terms& k, __m256i alpha, __m256i t, __m256i f) {
  return _mm256_add_epi16(
      _mm256_add_epi16(k.k0, _mm256_mullo_epi16(k.kA, alpha)),
      _mm256_add_epi16(_mm256_mullo_epi16(k.kS, t), _mm256_mullo_epi16(k.kD, f)));
}

int General(const SpanBlend& blend, uint32_t* frame, const uint32_t* texels, int count) {
  const __m256i vertexAlpha = _mm256_set1_epi16(static_cast<short>(blend.vertexAlpha));
  const Terms source = TermsOf(blend.source), destination = TermsOf(blend.destination);
  auto vertexWeights = [&](__m256i t, __m256i f, __m256i& s, __m256i& d) {
    s = Weight(source, vertexAlpha, t, f);
    d = Weight(destination, vertexAlpha, t, f);
  };
  if (blend.coverage)
    return BlendEights<false, decltype(vertexWeights), true>(frame, texels, count, vertexWeights);
  if (blend.alphaChannel) {
    return BlendEights<false>(
        frame, texels, count, [&](__m256i t, __m256i f, __m256i& s, __m256i& d) {
          const __m256i alpha = Divide255(_mm256_mullo_epi16(SpreadAlpha(t), vertexAlpha));
          s = Weight(source, alpha, t, f);
          d = Weight(destination, alpha, t, f);
        });
  }
  return BlendEights<true>(frame, texels, count, vertexWeights);
}

void Blend(const SpanBlend& blend, uint32_t* frame, const uint32_t* texels, int count) {
  int done = 0;
  const __m256i full = _mm256_set1_epi16(255);
  switch (blend.kind) {
    case SpanBlendKind::kNothing: return;
    case SpanBlendKind::kCopy: {
      bool keyed = false;
      done = Copy(frame, texels, count, keyed);
      break;
    }
    case SpanBlendKind::kConstant: {
      const __m256i s = _mm256_set1_epi16(static_cast<short>(blend.sourceWeight));
      const __m256i d = _mm256_set1_epi16(static_cast<short>(blend.destinationWeight));
      done = BlendEights<true>(frame, texels, count,
                               [&](__m256i, __m256i, __m256i& sw, __m256i& dw) {
                                 sw = s;
                                 dw = d;
                               });
      break;
    }
    case SpanBlendKind::kAlphaOver:
      if (blend.vertexAlpha == 255) {
        done = BlendEights<false>(frame, texels, count,
                                  [&](__m256i t, __m256i, __m256i& s, __m256i& d) {
                                    s = SpreadAlpha(t);
                                    d = _mm256_sub_epi16(full, s);
                                  });
      } else {
        const __m256i vertexAlpha = _mm256_set1_epi16(static_cast<short>(blend.vertexAlpha));
        done = BlendEights<false>(frame, texels, count,
                                  [&](__m256i t, __m256i, __m256i& s, __m256i& d) {
                                    s = Divide255(_mm256_mullo_epi16(SpreadAlpha(t), vertexAlpha));
                                    d = _mm256_sub_epi16(full, s);
                                  });
      }
      break;
    case SpanBlendKind::kGeneral: done = General(blend, frame, texels, count); break;
  }
  if (done < count) Sse2SpanKernels()->blend(blend, frame + done, texels + done, count - done);
}

bool CopyUnkeyed(uint32_t* frame, const uint32_t* texels, int count) {
  bool keyed = false;
  const int done = Copy(frame, texels, count, keyed);
  const bool restUnkeyed = done == count || Sse2SpanKernels()->copyUnkeyed(
                                                frame + done, texels + done, count - done);
  return !keyed && restUnkeyed;
}

// For a row scaled up by `factor`, lane L of a group of eight whose first pixel lies `phase`
// pixels into its texel takes the texel (phase + L) / factor places on.
struct ScalePatterns {
  int32_t lanes[kMaxCopyFactor + 1][kMaxCopyFactor][8];
};

constexpr ScalePatterns MakeScalePatterns() {
  ScalePatterns p{};
  for (int factor = 1; factor <= kMaxCopyFactor; ++factor)
    for (int phase = 0; phase < factor; ++phase)
      for (int lane = 0; lane < 8; ++lane) p.lanes[factor][phase][lane] = (phase + lane) / factor;
  return p;
}

alignas(32) constexpr ScalePatterns kScalePatterns = MakeScalePatterns();

// Eight pixels from one load of eight texels and a permute, straight into the frame; the
// texels past the row's last eight go through the plain loop. Each group finds its texel
// from its own position (a multiply by the factor's reciprocal, exact for these counts), so
// no group waits for the one before it.
bool CopyScaled(uint32_t* frame, const uint32_t* row, int width, int factor, int phase, int count) {
  const __m256i colour = _mm256_set1_epi32(0xFFFFFF);
  const uint64_t reciprocal = ((uint64_t{1} << 32) + static_cast<uint64_t>(factor) - 1) /
                              static_cast<uint64_t>(factor);
  auto columnOf = [&](int position) {
    return static_cast<int>((static_cast<uint64_t>(position) * reciprocal) >> 32);
  };
  __m256i anyKeyed = _mm256_setzero_si256();
  int i = 0;
  for (; i + 8 <= count; i += 8) {
    const int position = phase + i, column = columnOf(position);
    if (column + 8 > width) break;
    CopyEight(
        frame + i,
        _mm256_permutevar8x32_epi32(Load(row + column),
                                    Load(kScalePatterns.lanes[factor][position - column * factor])),
        colour, anyKeyed);
  }
  const int column = columnOf(phase + i);
  const bool restUnkeyed = i == count ||
                           ScalarCopyScaledSpan(frame + i, row + column, width - column, factor,
                                                phase + i - column * factor, count - i);
  return _mm256_testz_si256(anyKeyed, anyKeyed) && restUnkeyed;
}

// Eight texels at a time. A row drawn at its size or larger takes each group of eight from
// at most eight neighbouring texels: one load and a permute. Other groups gather, and the
// last gather of a span fetches only the texels it needs but stores all eight lanes, into
// the row's slack.
void Gather(const uint32_t* row, int width, const int32_t* columns, int count, uint32_t* texels) {
  int i = 0;
  if (width >= 8) {
    const __m256i outside = _mm256_set1_epi32(~7);
    for (; i + 8 <= count; i += 8) {
      const __m256i index = Load(columns + i);
      const int base = std::min(std::min(columns[i], columns[i + 7]), width - 8);
      const __m256i within = _mm256_sub_epi32(index, _mm256_set1_epi32(base));
      Store(texels + i, _mm256_testz_si256(within, outside)
                            ? _mm256_permutevar8x32_epi32(Load(row + base), within)
                            : _mm256_i32gather_epi32(reinterpret_cast<const int*>(row), index, 4));
    }
  }
  const __m256i lanes = _mm256_setr_epi32(0, 1, 2, 3, 4, 5, 6, 7);
  for (; i < count; i += 8) {
    const __m256i index = Load(columns + i);
    const __m256i wanted = _mm256_cmpgt_epi32(_mm256_set1_epi32(count - i), lanes);
    Store(texels + i,
          _mm256_mask_i32gather_epi32(_mm256_setzero_si256(), reinterpret_cast<const int*>(row),
                                      index, wanted, 4));
  }
}

// One byte of each texel (shift 0, 8 or 16), by a single byte shuffle.
inline __m256 Channel(__m256i texels, int shift) {
  const char b = static_cast<char>(shift / 8), z = static_cast<char>(-128);
  const __m256i pick = _mm256_setr_epi8(
      b, z, z, z, static_cast<char>(b + 4), z, z, z, static_cast<char>(b + 8), z, z, z,
      static_cast<char>(b + 12), z, z, z, b, z, z, z, static_cast<char>(b + 4), z, z, z,
      static_cast<char>(b + 8), z, z, z, static_cast<char>(b + 12), z, z, z);
  return _mm256_cvtepi32_ps(_mm256_shuffle_epi8(texels, pick));
}

// The SSE2 set's FilterFourMixed on eight pixels: exact row sums in single precision, each
// quotient estimated and then set right by its remainder in 32-bit integers.
inline __attribute__((always_inline)) __m256i FilterFourMixed(__m256i a, __m256i b, __m256i c,
                                                              __m256i d, __m256i fx, uint32_t fy,
                                                              bool alphaChannel) {
  const __m256i fyLanes = _mm256_set1_epi32(static_cast<int>(fy)),
                gyLanes = _mm256_set1_epi32(static_cast<int>(256 - fy));
  const __m256 Fx = _mm256_cvtepi32_ps(fx),
               Gx = _mm256_cvtepi32_ps(_mm256_sub_epi32(_mm256_set1_epi32(256), fx));
  const __m256 Fy = _mm256_set1_ps(static_cast<float>(fy)),
               Gy = _mm256_set1_ps(static_cast<float>(256 - fy));
  const __m256 alphaA = _mm256_cvtepi32_ps(_mm256_srli_epi32(a, 24)),
               alphaB = _mm256_cvtepi32_ps(_mm256_srli_epi32(b, 24)),
               alphaC = _mm256_cvtepi32_ps(_mm256_srli_epi32(c, 24)),
               alphaD = _mm256_cvtepi32_ps(_mm256_srli_epi32(d, 24));
  const __m256 weightA = _mm256_mul_ps(Gx, alphaA), weightB = _mm256_mul_ps(Fx, alphaB),
               weightC = _mm256_mul_ps(Gx, alphaC), weightD = _mm256_mul_ps(Fx, alphaD);
  const __m256 sumF = _mm256_fmadd_ps(Gy, _mm256_add_ps(weightA, weightB),
                                      _mm256_mul_ps(Fy, _mm256_add_ps(weightC, weightD)));
  // The estimate need only be within one of the quotient: the approximate reciprocal with
  // one Newton step (some 22 bits) does, and costs less than a division.
  const __m256 rough = _mm256_rcp_ps(sumF);
  const __m256 reciprocal = _mm256_mul_ps(rough,
                                          _mm256_fnmadd_ps(sumF, rough, _mm256_set1_ps(2.0f)));
  const __m256i sum = _mm256_cvttps_epi32(sumF);
  const __m256i half = _mm256_srli_epi32(sum, 1);
  const __m256 halfF = _mm256_cvtepi32_ps(half);
  const __m256i zero = _mm256_setzero_si256(), one = _mm256_set1_epi32(1);
  __m256i out = zero;
#pragma GCC unroll 3
  for (int shift = 0; shift <= 16; shift += 8) {
    const __m256 upper = _mm256_fmadd_ps(weightA, Channel(a, shift),
                                         _mm256_mul_ps(weightB, Channel(b, shift)));
    const __m256 lower = _mm256_fmadd_ps(weightC, Channel(c, shift),
                                         _mm256_mul_ps(weightD, Channel(d, shift)));
    const __m256i exact = _mm256_add_epi32(
        _mm256_add_epi32(_mm256_mullo_epi32(gyLanes, _mm256_cvttps_epi32(upper)),
                         _mm256_mullo_epi32(fyLanes, _mm256_cvttps_epi32(lower))),
        half);
    const __m256 estimate = _mm256_mul_ps(
        _mm256_fmadd_ps(Gy, upper, _mm256_fmadd_ps(Fy, lower, halfF)), reciprocal);
    const __m256i q = _mm256_cvttps_epi32(estimate);
    const __m256i remainder = _mm256_sub_epi32(exact, _mm256_mullo_epi32(q, sum));
    const __m256i quotient = _mm256_add_epi32(
        _mm256_add_epi32(q, _mm256_cmpgt_epi32(zero, remainder)),
        _mm256_add_epi32(one, _mm256_cmpgt_epi32(sum, remainder)));
    out = _mm256_or_si256(out, _mm256_slli_epi32(quotient, shift));
  }
  __m256i alpha = _mm256_srli_epi32(_mm256_add_epi32(sum, _mm256_set1_epi32(32768)), 16);
  if (!alphaChannel)
    alpha = _mm256_and_si256(_mm256_cmpgt_epi32(alpha, _mm256_set1_epi32(127)),
                             _mm256_set1_epi32(0xFF));
  out = _mm256_or_si256(out, _mm256_slli_epi32(alpha, 24));
  return _mm256_andnot_si256(_mm256_cmpeq_epi32(sum, zero), out);
}

// True when every texel of the four groups is keyed or opaque (alpha 0 or 0xFF), as in every
// colour-keyed picture.
inline __m256i KeyedOrOpaqueLanes(__m256i t) {
  return _mm256_cmpeq_epi32(_mm256_srai_epi32(t, 24), _mm256_srai_epi32(t, 31));
}

inline bool KeyedOrOpaque(__m256i a, __m256i b, __m256i c, __m256i d) {
  const auto binary = KeyedOrOpaqueLanes;
  const __m256i all = _mm256_and_si256(_mm256_and_si256(binary(a), binary(b)),
                                       _mm256_and_si256(binary(c), binary(d)));
  return _mm256_testc_si256(all, _mm256_set1_epi32(-1));
}

// A keyed texel's weight is 0: its top bit, spread over the lane, masks it.
inline __m256 OpaqueWeight(__m256i texels, __m256 weight) {
  return _mm256_and_ps(weight, _mm256_castsi256_ps(_mm256_srai_epi32(texels, 31)));
}

// FilterFourMixed where every texel is keyed or opaque. The alpha sum is then 255 times the
// sum X of the opaque texels' weights, and the factor 255 leaves each quotient as it was:
// floor((255 N + floor(255 X / 2)) / 255 X) = floor((N + floor(X / 2)) / X) for whole N and
// X. N (at most 255 X) and X (at most 65536) are whole numbers below 2^24, exact in single
// precision, as is every product the quotient is checked with: no 32-bit multiplies.
inline __attribute__((always_inline)) __m256i FilterFourKeyed(__m256i a, __m256i b, __m256i c,
                                                              __m256i d, __m256i fx, uint32_t fy,
                                                              bool alphaChannel) {
  const __m256 Fx = _mm256_cvtepi32_ps(fx),
               Gx = _mm256_cvtepi32_ps(_mm256_sub_epi32(_mm256_set1_epi32(256), fx));
  const __m256 Fy = _mm256_set1_ps(static_cast<float>(fy)),
               Gy = _mm256_set1_ps(static_cast<float>(256 - fy));
  const auto opaque = OpaqueWeight;
  const __m256 weightA = opaque(a, _mm256_mul_ps(Gx, Gy)),
               weightB = opaque(b, _mm256_mul_ps(Fx, Gy)),
               weightC = opaque(c, _mm256_mul_ps(Gx, Fy)),
               weightD = opaque(d, _mm256_mul_ps(Fx, Fy));
  const __m256 sum = _mm256_add_ps(_mm256_add_ps(weightA, weightB),
                                   _mm256_add_ps(weightC, weightD));
  const __m256 half = _mm256_floor_ps(_mm256_mul_ps(sum, _mm256_set1_ps(0.5f)));
  // Within one of each quotient (some 22 bits); the remainder then sets it right.
  const __m256 rough = _mm256_rcp_ps(sum);
  const __m256 reciprocal = _mm256_mul_ps(rough,
                                          _mm256_fnmadd_ps(sum, rough, _mm256_set1_ps(2.0f)));
  __m256i out = _mm256_setzero_si256();
#pragma GCC unroll 3
  for (int shift = 0; shift <= 16; shift += 8) {
    const __m256 total = _mm256_add_ps(
        _mm256_fmadd_ps(weightA, Channel(a, shift),
                        _mm256_fmadd_ps(weightB, Channel(b, shift), half)),
        _mm256_fmadd_ps(weightC, Channel(c, shift), _mm256_mul_ps(weightD, Channel(d, shift))));
    const __m256i q = _mm256_cvttps_epi32(_mm256_mul_ps(total, reciprocal));
    const __m256 remainder = _mm256_fnmadd_ps(_mm256_cvtepi32_ps(q), sum, total);
    // One less where the remainder is negative, one more where it is the sum or more.
    const __m256i quotient = _mm256_sub_epi32(
        _mm256_add_epi32(
            q, _mm256_castps_si256(_mm256_cmp_ps(remainder, _mm256_setzero_ps(), _CMP_LT_OQ))),
        _mm256_castps_si256(_mm256_cmp_ps(remainder, sum, _CMP_GE_OQ)));
    out = _mm256_or_si256(out, _mm256_slli_epi32(quotient, shift));
  }
  const __m256i alpha = alphaChannel
                            ? _mm256_srli_epi32(_mm256_cvttps_epi32(_mm256_add_ps(
                                                    _mm256_mul_ps(sum, _mm256_set1_ps(255.0f)),
                                                    _mm256_set1_ps(32768.0f))),
                                                16)
                            : _mm256_and_si256(_mm256_castps_si256(_mm256_cmp_ps(
                                                   sum, _mm256_set1_ps(32768.0f), _CMP_GE_OQ)),
                                               _mm256_set1_epi32(0xFF));
  out = _mm256_or_si256(out, _mm256_slli_epi32(alpha, 24));
  return _mm256_andnot_si256(
      _mm256_castps_si256(_mm256_cmp_ps(sum, _mm256_setzero_ps(), _CMP_EQ_OQ)), out);
}

// Either filter, as the group's texels need.
inline __attribute__((always_inline)) __m256i FilterGroup(__m256i a, __m256i b, __m256i c,
                                                          __m256i d, __m256i fx, uint32_t fy,
                                                          bool alphaChannel) {
  return KeyedOrOpaque(a, b, c, d) ? FilterFourKeyed(a, b, c, d, fx, fy, alphaChannel)
                                   : FilterFourMixed(a, b, c, d, fx, fy, alphaChannel);
}

// The four texels of eight pixels, top-left, top-right, bottom-left and bottom-right. A
// picture drawn near its size or larger takes a group's columns from at most sixteen
// neighbouring texels: a load or two of each row and permutes fetch them, at a fraction of
// the cost of four gathers. `first` and `last` are the group's first and last left columns.
struct FourTexels {
  __m256i a, b, c, d;
};

inline __attribute__((always_inline)) FourTexels FetchFour(const uint32_t* top,
                                                           const uint32_t* bottom, int width,
                                                           __m256i l, __m256i r, int first,
                                                           int last) {
  const int nearest = std::min(first, last);
  if (width >= 8) {
    const int base = std::min(nearest, width - 8);
    const __m256i lw = _mm256_sub_epi32(l, _mm256_set1_epi32(base)),
                  rw = _mm256_sub_epi32(r, _mm256_set1_epi32(base));
    if (_mm256_testz_si256(_mm256_or_si256(lw, rw), _mm256_set1_epi32(~7))) {
      const __m256i upper = Load(top + base), lower = Load(bottom + base);
      return {_mm256_permutevar8x32_epi32(upper, lw), _mm256_permutevar8x32_epi32(upper, rw),
              _mm256_permutevar8x32_epi32(lower, lw), _mm256_permutevar8x32_epi32(lower, rw)};
    }
  }
  if (width >= 16) {
    const int base = std::min(nearest, width - 16);
    const __m256i lw = _mm256_sub_epi32(l, _mm256_set1_epi32(base)),
                  rw = _mm256_sub_epi32(r, _mm256_set1_epi32(base));
    if (_mm256_testz_si256(_mm256_or_si256(lw, rw), _mm256_set1_epi32(~15))) {
      // A permute reads an index's low three bits: each lane takes the eight it lies in.
      const __m256i seven = _mm256_set1_epi32(7);
      const __m256i lHigh = _mm256_cmpgt_epi32(lw, seven), rHigh = _mm256_cmpgt_epi32(rw, seven);
      auto pick = [&](const uint32_t* row, __m256i at, __m256i high) {
        return Select(high, _mm256_permutevar8x32_epi32(Load(row + base + 8), at),
                      _mm256_permutevar8x32_epi32(Load(row + base), at));
      };
      return {pick(top, lw, lHigh), pick(top, rw, rHigh), pick(bottom, lw, lHigh),
              pick(bottom, rw, rHigh)};
    }
  }
  const int* upper = reinterpret_cast<const int*>(top);
  const int* lower = reinterpret_cast<const int*>(bottom);
  return {_mm256_i32gather_epi32(upper, l, 4), _mm256_i32gather_epi32(upper, r, 4),
          _mm256_i32gather_epi32(lower, l, 4), _mm256_i32gather_epi32(lower, r, 4)};
}

void FilterMixed(const uint32_t* top, const uint32_t* bottom, int width, const int32_t* left,
                 const int32_t* right, const uint8_t* fractions, uint32_t fy, bool alphaChannel,
                 const uint32_t* mixed, int count, uint32_t* texels) {
  auto markedAt = [&](int at) __attribute__((always_inline)) {
    return _mm256_xor_si256(_mm256_cmpeq_epi32(Load(mixed + at), _mm256_setzero_si256()),
                            _mm256_set1_epi32(-1));
  };
  // The eight texels from `at` on: the marked ones filtered, the others as they were.
  auto groupAt = [&](int at, __m256i marked) __attribute__((always_inline)) {
    const __m256i fx = _mm256_cvtepu8_epi32(
        _mm_loadl_epi64(reinterpret_cast<const __m128i*>(fractions + at)));
    const FourTexels t = FetchFour(top, bottom, width, Load(left + at), Load(right + at), left[at],
                                   left[at + 7]);
    const __m256i filtered = FilterGroup(t.a, t.b, t.c, t.d, fx, fy, alphaChannel);
    return Select(marked, filtered, Load(texels + at));
  };
  if (count > 8 && count % 8 != 0) {
    // As in BlendEights: the last eight first, from the texels as they were, stored last.
    const int at = count - 8;
    const __m256i lastMarked = markedAt(at);
    const bool anyLast = !_mm256_testz_si256(lastMarked, lastMarked);
    const __m256i last = anyLast ? groupAt(at, lastMarked) : _mm256_setzero_si256();
    for (int i = 0; i + 8 <= count; i += 8) {
      const __m256i marked = markedAt(i);
      if (!_mm256_testz_si256(marked, marked)) Store(texels + i, groupAt(i, marked));
    }
    if (anyLast) Store(texels + at, last);
    return;
  }
  int i = 0;
  for (; i + 8 <= count; i += 8) {
    const __m256i marked = markedAt(i);
    if (!_mm256_testz_si256(marked, marked)) Store(texels + i, groupAt(i, marked));
  }
  if (i < count) {
    // The last few pixels under a mask; the lanes past the span take the group's first column.
    const __m256i wanted = Wanted(count - i);
    const __m256i marked = _mm256_andnot_si256(
        _mm256_cmpeq_epi32(_mm256_maskload_epi32(reinterpret_cast<const int*>(mixed + i), wanted),
                           _mm256_setzero_si256()),
        wanted);
    if (_mm256_testz_si256(marked, marked)) return;
    // Gathered in a register: bytes copied to memory and read back as one word wait for
    // the copy to land.
    uint64_t fractionsLeft = 0;
    for (int k = count - i - 1; k >= 0; --k) fractionsLeft = fractionsLeft << 8 | fractions[i + k];
    const __m256i fx = _mm256_cvtepu8_epi32(
        _mm_cvtsi64_si128(static_cast<long long>(fractionsLeft)));
    const __m256i first = _mm256_set1_epi32(left[i]);
    const FourTexels t = FetchFour(
        top, bottom, width, Select(wanted, _mm256_maskload_epi32(left + i, wanted), first),
        Select(wanted, _mm256_maskload_epi32(right + i, wanted), first), left[i], left[count - 1]);
    const __m256i filtered = FilterGroup(t.a, t.b, t.c, t.d, fx, fy, alphaChannel);
    _mm256_maskstore_epi32(reinterpret_cast<int*>(texels + i), marked, filtered);
  }
}

}  // namespace avx2_spans

#pragma GCC pop_options

const SpanKernels* Avx2SpanKernels() {
  static const SpanKernels kernels{"avx2",
                                   avx2_spans::Blend,
                                   avx2_spans::Gather,
                                   avx2_spans::CopyUnkeyed,
                                   Sse2SpanKernels()->filterAcross,
                                   Sse2SpanKernels()->filterDown,
                                   avx2_spans::FilterMixed,
                                   avx2_spans::CopyScaled};
  __builtin_cpu_init();  // harmless when the loader has run it, needed if asked before that
  return __builtin_cpu_supports("avx2") && __builtin_cpu_supports("fma") ? &kernels : nullptr;
}

#else

const SpanKernels* Avx2SpanKernels() { return nullptr; }

#endif
