#include "runtime/draw/coverage_blend.h"

#include <gtest/gtest.h>

#include <vector>

#include "runtime/draw/pixel_spans.h"

namespace {

uint32_t ChannelMix(uint32_t colour, uint32_t frame, uint32_t coverage) {
  uint32_t out = 0;
  for (int shift = 0; shift <= 16; shift += 8) {
    const uint32_t c = (colour >> shift) & 0xFF, f = (frame >> shift) & 0xFF;
    out |= Div255(c * coverage + f * (255 - coverage)) << shift;
  }
  return out;
}

// Every channel value against the frame's extremes and a spread between, at every coverage, in
// all three lanes at once (each lane's own pair differs, so a carry between lanes would show).
TEST(CoverageBlend, MixesEveryChannelAsEachChannelAlone) {
  for (uint32_t coverage = 0; coverage <= 255; ++coverage) {
    for (uint32_t c = 0; c <= 255; ++c) {
      for (uint32_t f = 0; f <= 255; f += 15) {
        const uint32_t colour = (c << 16) | (f << 8) | (c ^ 0x5A);
        const uint32_t frame = 0xFF000000 | (f << 16) | (c << 8) | (f ^ 0xA5);
        ASSERT_EQ(MixCoverage(Lanes(colour), frame, coverage), ChannelMix(colour, frame, coverage))
            << "coverage " << coverage << " colour " << colour << " frame " << frame;
      }
    }
  }
}

// Rows whose lengths and coverage runs fall on, across and beside the eight-byte steps.
TEST(CoverageBlend, RowBlendsEachPixelAsOne) {
  const uint32_t colour = 0x00C08040;
  for (int count : {0, 1, 7, 8, 9, 15, 16, 17, 33}) {
    std::vector<uint8_t> line(static_cast<size_t>(count));
    for (int i = 0; i < count; ++i) {
      const int run = i / 8;
      line[static_cast<size_t>(i)] = run % 3 == 0 ? 0 : run % 3 == 1 ? 255 : (i * 37) & 0xFF;
    }
    if (count > 9) line[9] = 0;  // one empty pixel inside a run of full ones
    std::vector<uint32_t> row(static_cast<size_t>(count) + 1), expected(row.size());
    for (size_t i = 0; i < row.size(); ++i) row[i] = expected[i] = 0x00102030u + i * 0x010101u;
    for (int i = 0; i < count; ++i) {
      const uint32_t c = line[static_cast<size_t>(i)];
      uint32_t& want = expected[static_cast<size_t>(i)];
      want = c == 255 ? colour : c == 0 ? want : ChannelMix(colour, want, c);
    }
    BlendCoverageRow(row.data(), line.data(), count, colour);
    EXPECT_EQ(row, expected) << "a row of " << count;
  }
}

}  // namespace
