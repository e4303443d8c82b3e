/*
 * Checks SeedRandom and RandomUpTo against a plain reference generator. The reference fills 34
 * words from the seed by a multiply-and-add step, walks two indices down a ring of 17 word pairs,
 * and throws away 31 draws. Each 64-bit draw is scaled to 0..maximum by keeping the high 64 bits
 * of draw * (maximum + 1). Further tests check repeatability per seed, even spread, and that a
 * negative maximum gives INT_MIN.
 */
#include <gtest/gtest.h>

#include <climits>
#include <cstdint>
#include <vector>

#include "runtime/base/services.h"
#include "runtime/testing/base_testing.h"

namespace {

// The generator as its description reads, kept deliberately plain: 34 words filled from
// the seed, two positions walking down from entries 0 and 10, 31 draws thrown away.
class DescribedRanrot {
 public:
  explicit DescribedRanrot(uint32_t x) {
    for (int i = 0; i < 34; ++i) {
      x = x * 0xAC564B05u + 1u;
      words_[i] = x;
    }
    for (int i = 0; i < 31; ++i) Next();
  }
  uint64_t Next() {
    // words_ holds 17 pairs. Each draw adds the rotated halves of pair p1_ to the halves of pair
    // p2_ and writes the sums back into pair p1_.
    uint32_t first = Rotl(words_[2 * p1_ + 1], 27) + words_[2 * p2_ + 1];
    uint32_t second = Rotl(words_[2 * p1_], 19) + words_[2 * p2_];
    words_[2 * p1_] = first;
    words_[2 * p1_ + 1] = second;
    // Adding 16 modulo 17 steps each index down by one and wraps, so 0 becomes 16.
    p1_ = (p1_ + 16) % 17;
    p2_ = (p2_ + 16) % 17;
    return first | (uint64_t{second} << 32);
  }

 private:
  // Only called with 19 or 27, so the right shift by 32 - n stays within 1..31.
  static uint32_t Rotl(uint32_t v, int n) { return (v << n) | (v >> (32 - n)); }
  uint32_t words_[34];
  int p1_ = 0, p2_ = 10;
};

TEST(RandomUpTo, MatchesTheDescribedGenerator) {
  for (uint32_t seed : {0u, 1u, 123456789u, 0xFFFFFFFFu}) {
    SeedRandom(seed);
    DescribedRanrot reference(seed);
    for (int i = 0; i < 200; ++i) {
      // Every third draw uses INT_MAX to test the widest range; the others use small maximums.
      int maximum = (i % 3 == 0) ? INT_MAX : i;
      uint64_t draw = reference.Next();
      // With maximum 5 the draw is multiplied by 6, so the top 64 bits land in 0..5. The 128-bit
      // product keeps INT_MAX + 1 from overflowing.
      int expected = static_cast<int>(
          (static_cast<unsigned __int128>(draw) * (uint64_t(maximum) + 1)) >> 64);
      ASSERT_EQ(RandomUpTo(maximum), expected) << "seed " << seed << " draw " << i;
    }
  }
}

TEST(RandomUpTo, SameSeedSameDrawsOtherSeedOtherDraws) {
  auto draws = [](uint32_t seed) {
    SeedRandom(seed);
    std::vector<int> out;
    for (int i = 0; i < 50; ++i) out.push_back(RandomUpTo(1000000));
    return out;
  };
  EXPECT_EQ(draws(42), draws(42));
  EXPECT_NE(draws(42), draws(43));
}

TEST(RandomUpTo, StaysInRangeAndSpreadsEvenly) {
  SeedRandom(7);
  std::vector<int> counts(6);
  const int draws = 60000;
  for (int i = 0; i < draws; ++i) {
    int r = RandomUpTo(5);
    ASSERT_GE(r, 0);
    ASSERT_LE(r, 5);
    ++counts[r];
  }
  // Each of the six values expects 10000 hits, give or take 1000.
  for (int count : counts) EXPECT_NEAR(count, draws / 6, draws / 60);
  for (int i = 0; i < 1000; ++i) {
    EXPECT_EQ(RandomUpTo(0), 0);
    EXPECT_GE(RandomUpTo(INT_MAX), 0);
  }
}

TEST(RandomUpTo, NegativeMaximumGivesTheSmallestInteger) {
  EXPECT_EQ(RandomUpTo(-1), INT_MIN);
  EXPECT_EQ(RandomUpTo(INT_MIN), INT_MIN);
}

}  // namespace
