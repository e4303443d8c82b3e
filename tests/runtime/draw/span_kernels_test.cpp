// Each instruction set's kernels against the plain C++ set. Only the kernels are needed, so
// the browser build's set is checked under node too (scripts/test-wasm-kernels.sh).
#include "runtime/draw/span_kernels.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <utility>
#include <vector>

#include "runtime/draw/blend_codes.h"
#include "runtime/draw/kernel_inputs.h"
#include "runtime/draw/pixel_spans.h"
#include "runtime/draw/texel_sampling.h"

namespace {

using kernel_inputs::EdgeFraction;
using kernel_inputs::FasterKernels;
using kernel_inputs::RandomTexel;

TEST(SpanKernels, EveryBlendGivesTheReferencePixels) {
  std::mt19937 random(7);
  const int vertexAlphas[] = {0, 1, 96, 128, 254, 255};
  for (const SpanKernels* kernels : FasterKernels()) {
    for (int sourceCode = blend_code::kZero; sourceCode <= blend_code::kBothInverseSourceAlpha;
         ++sourceCode)
      for (int destinationCode = blend_code::kZero;
           destinationCode <= blend_code::kSourceAlphaSaturated; ++destinationCode)
        for (bool alphaChannel : {false, true})
          for (int vertexAlpha : vertexAlphas) {
            const BlendPair pair = ResolveBlendCodes(BlendPair{}, sourceCode, destinationCode);
            const SpanBlend blend = ChooseSpanBlend(pair, alphaChannel, vertexAlpha);
            const int count = static_cast<int>(random() %
                                               40);  // odd and even, below and above a vector
            std::vector<uint32_t> texels(count), frame(count);
            for (uint32_t& t : texels) t = RandomTexel(random);
            for (uint32_t& f : frame) f = RandomTexel(random) & 0xFFFFFF;
            std::vector<uint32_t> expected = frame;
            ScalarBlendSpan(blend, expected.data(), texels.data(), count);
            kernels->blend(blend, frame.data(), texels.data(), count);
            EXPECT_EQ(frame, expected)
                << kernels->name << " codes " << sourceCode << "," << destinationCode
                << " alpha channel " << alphaChannel << " vertex alpha " << vertexAlpha;
          }
  }
}

// Columns as scaled rows have them (scaled up, one to one, mirrored, scaled down, up to the
// row's last texel) and at random, on rows wider and narrower than a vector.
TEST(SpanKernels, GatherFetchesTheColumnsTexelsAndNothingPastTheSlack) {
  std::mt19937 random(29);
  using Columns = int32_t (*)(int i, int count, int width, std::mt19937& random);
  const std::pair<const char*, Columns> patterns[] = {
      {"random",
       [](int, int, int width, std::mt19937& r) { return static_cast<int32_t>(r() % width); }},
      {"scaled up",
       [](int i, int count, int width, std::mt19937&) {
         return static_cast<int32_t>(int64_t{i} * width / std::max(count, width));
       }},
      {"to the end",
       [](int i, int count, int width, std::mt19937&) {
         return static_cast<int32_t>(width - std::min(count, width) +
                                     int64_t{i} * std::min(count, width) / std::max(count, 1));
       }},
      {"mirrored",
       [](int i, int count, int width, std::mt19937&) {
         return static_cast<int32_t>(width - 1 - int64_t{i} * width / std::max(count, width));
       }},
      {"scaled down",
       [](int i, int count, int width, std::mt19937&) {
         return static_cast<int32_t>(int64_t{i} * width / std::max(count, 1));
       }},
  };
  for (int width : {37, 8, 5}) {
    std::vector<uint32_t> row(width);
    for (uint32_t& t : row) t = random();
    for (const SpanKernels* kernels : FasterKernels())
      for (const auto& [name, column] : patterns)
        for (int count = 0; count < 60; ++count) {
          std::vector<int32_t> columns(count + kGatherSlack, 0);
          for (int i = 0; i < count; ++i) columns[i] = column(i, count, width, random);
          constexpr uint32_t kGuard = 0xDEADBEEF;
          std::vector<uint32_t> texels(count + 2 * kGatherSlack, kGuard);
          kernels->gather(row.data(), width, columns.data(), count, texels.data());
          for (int i = 0; i < count; ++i)
            ASSERT_EQ(texels[i], row[columns[i]]) << kernels->name << " " << name << " width "
                                                  << width << " count " << count << " pixel " << i;
          for (int i = count + kGatherSlack; i < count + 2 * kGatherSlack; ++i)
            EXPECT_EQ(texels[i], kGuard) << kernels->name;
        }
  }
}

TEST(SpanKernels, CopyReportsKeyedTexelsLikeTheReference) {
  std::mt19937 random(11);
  for (const SpanKernels* kernels : FasterKernels())
    for (int round = 0; round < 200; ++round) {
      const int count = static_cast<int>(random() % 24);
      std::vector<uint32_t> texels(count), frame(count);
      // Mostly opaque spans, so both answers come up, the keyed texel anywhere in the span.
      for (uint32_t& t : texels)
        t = (random() % 16 == 0 ? 0u : 0xFF000000u) | (random() & 0xFFFFFF);
      for (uint32_t& f : frame) f = random() & 0xFFFFFF;
      std::vector<uint32_t> expected = frame;
      const bool expectedUnkeyed = ScalarCopyUnkeyedSpan(expected.data(), texels.data(), count);
      EXPECT_EQ(kernels->copyUnkeyed(frame.data(), texels.data(), count), expectedUnkeyed)
          << kernels->name;
      EXPECT_EQ(frame, expected) << kernels->name;
    }
}

// A row scaled up by a whole factor, copied in one pass, against gathering its columns and
// copying them: every factor and phase, rows narrower and wider than a vector, spans that
// end at the row's last texel or short of it, with and without keyed texels.
TEST(SpanKernels, ScaledCopyMatchesGatheringThenCopying) {
  std::mt19937 random(41);
  for (const SpanKernels* kernels : RunnableSpanKernels()) {
    if (!kernels->copyScaled) continue;
    for (int width : {5, 8, 37})
      for (int factor = 2; factor <= kMaxCopyFactor; ++factor)
        for (int phase = 0; phase < factor; ++phase)
          for (bool keyedTexels : {false, true}) {
            std::vector<uint32_t> row(width);
            for (uint32_t& t : row)
              t = (keyedTexels && random() % 5 == 0 ? 0u : 0xFF000000u) | (random() & 0xFFFFFF);
            const int most = width * factor - phase;
            for (int count : {most, static_cast<int>(random() % most)}) {
              std::vector<int32_t> columns(count + kGatherSlack, 0);
              for (int i = 0; i < count; ++i) columns[i] = (phase + i) / factor;
              std::vector<uint32_t> texels(count + kGatherSlack), frame(count);
              GatherTexels(row.data(), width, columns.data(), count, texels.data());
              for (uint32_t& f : frame) f = random() & 0xFFFFFF;
              std::vector<uint32_t> expected = frame;
              const bool expectedUnkeyed = ScalarCopyUnkeyedSpan(expected.data(), texels.data(),
                                                                 count);
              EXPECT_EQ(kernels->copyScaled(frame.data(), row.data(), width, factor, phase, count),
                        expectedUnkeyed)
                  << kernels->name << " width " << width << " factor " << factor << " phase "
                  << phase << " count " << count;
              EXPECT_EQ(frame, expected) << kernels->name << " width " << width << " factor "
                                         << factor << " phase " << phase << " count " << count;
            }
          }
  }
}

TEST(SpanKernels, BilinearPassesGiveTheReferenceValues) {
  std::mt19937 random(13);
  for (const SpanKernels* kernels : FasterKernels())
    for (int round = 0; round < 200; ++round) {
      const int width = 1 + static_cast<int>(random() % 9), count = static_cast<int>(random() % 30);
      std::vector<uint32_t> upperRow(width), lowerRow(width);
      const bool alphaChannel = round % 2 == 0;
      for (int i = 0; i < width; ++i) {
        upperRow[i] = RandomTexel(random);
        // Neighbouring rows share their alphas often, as pictures do, so both passes' paths run.
        lowerRow[i] = random() % 2 ? (upperRow[i] & 0xFF000000u) | (random() & 0xFFFFFF)
                                   : RandomTexel(random);
      }
      std::vector<int32_t> left(count), right(count);
      std::vector<uint8_t> fractions(count);
      for (int i = 0; i < count; ++i) {
        left[i] = static_cast<int32_t>(random() % width);
        right[i] = std::min(left[i] + 1, width - 1);
        fractions[i] = static_cast<uint8_t>(EdgeFraction(random));
      }
      std::vector<uint16_t> upper(4 * count), lower(4 * count), expectedUpper(4 * count),
          expectedLower(4 * count);
      ScalarFilterAcross(upperRow.data(), left.data(), right.data(), fractions.data(), count,
                         expectedUpper.data());
      ScalarFilterAcross(lowerRow.data(), left.data(), right.data(), fractions.data(), count,
                         expectedLower.data());
      kernels->filterAcross(upperRow.data(), left.data(), right.data(), fractions.data(), count,
                            upper.data());
      kernels->filterAcross(lowerRow.data(), left.data(), right.data(), fractions.data(), count,
                            lower.data());
      EXPECT_EQ(upper, expectedUpper) << kernels->name;
      EXPECT_EQ(lower, expectedLower) << kernels->name;

      const uint32_t fy = EdgeFraction(random);
      std::vector<uint32_t> texels(count), mixed(count), expectedTexels(count),
          expectedMixed(count);
      ScalarFilterDown(expectedUpper.data(), expectedLower.data(), fy, alphaChannel, count,
                       expectedTexels.data(), expectedMixed.data());
      kernels->filterDown(expectedUpper.data(), expectedLower.data(), fy, alphaChannel, count,
                          texels.data(), mixed.data());
      for (int i = 0; i < count; ++i) {
        // Where the alphas are mixed the texel is worked out again, so only that it is counts.
        EXPECT_EQ(mixed[i] != 0, expectedMixed[i] != 0) << kernels->name << " pixel " << i;
        if (!expectedMixed[i]) {
          EXPECT_EQ(texels[i], expectedTexels[i]) << kernels->name << " pixel " << i;
        }
      }
    }
}

// Pixels whose four texels have mixed alphas, so the rounding of many quadruples is compared;
// a few pixels are not marked and must keep what the row held. The columns are laid out as a
// picture drawn smaller (each pixel its own four texels), larger, mirrored, or scattered, on
// rows narrower than a vector and wider, so that every way a set fetches texels is taken.
// Every third round's texels are keyed or opaque only, as a colour-keyed picture's are,
// which a set may filter its own way.
TEST(SpanKernels, MixedAlphaFilterGivesTheReferenceTexels) {
  enum class Layout { kSmaller, kLarger, kMirrored, kScattered };
  std::mt19937 random(29);
  for (const SpanKernels* kernels : FasterKernels())
    for (int round = 0; round < 6000; ++round) {
      const Layout layout = static_cast<Layout>(round % 4);
      const int count = static_cast<int>(random() % 70);
      const bool alphaChannel = round % 8 < 4;
      const bool keyedPicture = round % 3 == 0;
      const int width = layout == Layout::kSmaller ? 2 * count + 1
                                                   : 1 + static_cast<int>(random() % 40);
      auto texel = [&] {
        const uint32_t t = RandomTexel(random);
        return keyedPicture ? (random() % 3 == 0 ? t & 0xFFFFFF : t | 0xFF000000u) : t;
      };
      std::vector<uint32_t> top(width), bottom(width);
      for (uint32_t& t : top) t = texel();
      for (uint32_t& t : bottom) t = texel();
      std::vector<int32_t> left(count), right(count);
      std::vector<uint8_t> fractions(count);
      std::vector<uint32_t> mixed(count), before(count);
      for (int i = 0; i < count; ++i) {
        int column = 0;
        switch (layout) {
          case Layout::kSmaller: column = 2 * i; break;
          case Layout::kLarger: column = i * width / std::max(count, 1); break;
          case Layout::kMirrored: column = width - 1 - i * width / std::max(count, 1); break;
          case Layout::kScattered: column = static_cast<int>(random() % width); break;
        }
        left[i] = column;
        // Sometimes clamped at an edge: one texel.
        right[i] = std::min(column + (random() % 8 != 0 ? 1 : 0), width - 1);
        fractions[i] = static_cast<uint8_t>(EdgeFraction(random));
        mixed[i] = random() % 6 == 0 ? 0 : 1 + random() % 0x1FF;
        before[i] = static_cast<uint32_t>(random());
      }
      const uint32_t fy = EdgeFraction(random);
      std::vector<uint32_t> expected = before, texels = before;
      ScalarFilterMixed(top.data(), bottom.data(), width, left.data(), right.data(),
                        fractions.data(), fy, alphaChannel, mixed.data(), count, expected.data());
      kernels->filterMixed(top.data(), bottom.data(), width, left.data(), right.data(),
                           fractions.data(), fy, alphaChannel, mixed.data(), count, texels.data());
      for (int i = 0; i < count; ++i)
        ASSERT_EQ(texels[i], expected[i])
            << kernels->name << " layout " << static_cast<int>(layout) << " width " << width
            << " pixel " << i << ": " << std::hex << top[left[i]] << " " << top[right[i]] << " "
            << bottom[left[i]] << " " << bottom[right[i]] << std::dec << " at " << int{fractions[i]}
            << "," << fy;
    }
}

// The alpha-weighted filter of four texels with plain integer division, as a reference for
// the division-free quotient the filter uses.
uint32_t WeightedFilterByDivision(const uint32_t texels[4], uint32_t fx, uint32_t fy,
                                  bool alphaChannel) {
  const uint64_t weights[4] = {uint64_t{256 - fx} * (256 - fy), uint64_t{fx} * (256 - fy),
                               uint64_t{256 - fx} * fy, uint64_t{fx} * fy};
  uint64_t alphaSum = 0, sums[3] = {0, 0, 0};
  for (int i = 0; i < 4; ++i) {
    const uint64_t w = weights[i] * (texels[i] >> 24);
    alphaSum += w;
    for (int c = 0; c < 3; ++c) sums[c] += w * ((texels[i] >> (8 * c)) & 0xFF);
  }
  if (alphaSum == 0) return 0;
  uint32_t colour = 0;
  for (int c = 0; c < 3; ++c)
    colour |= static_cast<uint32_t>((sums[c] + alphaSum / 2) / alphaSum) << (8 * c);
  uint32_t alpha = static_cast<uint32_t>((alphaSum + 32768) >> 16);
  if (!alphaChannel) alpha = alpha >= 128 ? 0xFF : 0;
  return alpha << 24 | colour;
}

TEST(TexelFilterRounding, WeightedFilterRoundsLikeIntegerDivision) {
  std::mt19937 random(23);
  for (int round = 0; round < 200000; ++round) {
    uint32_t texels[4];
    for (uint32_t& t : texels) t = RandomTexel(random);
    // Halfway sums come up where one texel carries all the weight or two share it evenly.
    const uint32_t fx = EdgeFraction(random), fy = EdgeFraction(random);
    const bool alphaChannel = round % 2 == 0;
    ASSERT_EQ(FilterFourSlow(texels[0], texels[1], texels[2], texels[3], fx, fy, alphaChannel),
              WeightedFilterByDivision(texels, fx, fy, alphaChannel))
        << std::hex << texels[0] << " " << texels[1] << " " << texels[2] << " " << texels[3]
        << std::dec << " at " << fx << "," << fy;
  }
}

TEST(SpanKernels, TheProcessorsBestSetIsInUse) {
  EXPECT_EQ(&ActiveSpanKernels(), RunnableSpanKernels().back());
#if defined(__x86_64__)
  EXPECT_NE(Sse2SpanKernels(), nullptr);
#endif
#if defined(__wasm_simd128__)
  EXPECT_NE(WasmSpanKernels(), nullptr);
#endif
}

}  // namespace
