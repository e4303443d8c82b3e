/*
 * Feeds PeakLimiter stereo float mixes and reads back 16-bit output. A mix at or below kThreshold
 * must pass through unchanged, only kDelayFrames late. A peak of any size or shape must be held
 * near the threshold without muting the output. The gain must ramp down ahead of a peak and
 * recover to exactly 1. Gain() is read between Process calls to follow the gain frame by frame.
 */
#include "runtime/sound/peak_limiter.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <cstdlib>
#include <vector>

namespace {

constexpr int kDelay = PeakLimiter::kDelayFrames;

// Stereo frames of a sine at the amplitude, the right side at half of it.
std::vector<float> Sine(int frames, float amplitude, double frequency = 440) {
  std::vector<float> mix(static_cast<size_t>(frames) * 2);
  for (int i = 0; i < frames; ++i) {
    const float v = amplitude *
                    static_cast<float>(std::sin(2 * std::numbers::pi * frequency * i / 44100));
    mix[i * 2] = v;
    mix[i * 2 + 1] = v / 2;
  }
  return mix;
}

std::vector<int16_t> LimitInPieces(PeakLimiter& limiter, const std::vector<float>& mix) {
  std::vector<int16_t> out(mix.size());
  // In uneven pieces, as an audio device asks for them.
  const int frames = static_cast<int>(mix.size() / 2);
  // Piece sizes follow p → 3p mod 1031 + 1 (1, 4, 13, 40, ...) and always stay between 1 and 1031.
  // The limiter's state must therefore carry across calls of many lengths.
  for (int at = 0, piece = 1; at < frames; at += piece, piece = piece * 3 % 1031 + 1) {
    const int n = std::min(piece, frames - at);
    limiter.Process(mix.data() + at * 2, out.data() + at * 2, n);
  }
  return out;
}

TEST(PeakLimiter, AMixBelowTheThresholdComesOutUnchangedOnlyLater) {
  for (float amplitude : {0.0f, 1000.0f, 20000.0f, PeakLimiter::kThreshold}) {
    PeakLimiter limiter;
    const std::vector<float> mix = Sine(20000, amplitude);
    const std::vector<int16_t> out = LimitInPieces(limiter, mix);
    // The first kDelay frames, two samples each, are silence while the look-ahead fills.
    for (int i = 0; i < kDelay * 2; ++i) ASSERT_EQ(out[i], 0) << amplitude << " " << i;
    for (size_t i = kDelay * 2; i < out.size(); ++i)
      ASSERT_LE(std::abs(out[i] - mix[i - kDelay * 2]), 1.0f) << amplitude << " " << i;
    // A gain of exactly 1 shows that nothing at or below the threshold was touched.
    EXPECT_EQ(limiter.Gain(), 1.0f);
  }
}

TEST(PeakLimiter, PeaksOfAnySizeAndShapeStayBelowTheLimits) {
  const struct {
    const char* name;
    std::vector<float> mix;
  } cases[] = {
      {"loud sine", Sine(20000, 200000)},
      {"just over", Sine(20000, PeakLimiter::kThreshold * 1.01f)},
      {"one sample spike",
       [] {
         std::vector<float> m = Sine(5000, 10000);
         // A lone spike, of opposite sign on each side, arrives with no build-up in the
         // surrounding signal.
         m[2000 * 2] = 1e6f;
         m[2000 * 2 + 1] = -1e6f;
         return m;
       }()},
      {"square bursts",
       [] {
         std::vector<float> m(40000 * 2);
         for (size_t i = 0; i < m.size(); ++i)
           m[i] = (i / 200) % 7 == 0 ? ((i / 2) % 2 ? 90000.f : -90000.f) : 5000.f;
         return m;
       }()},
  };
  for (const auto& c : cases) {
    PeakLimiter limiter;
    int loudest = 0;
    for (int16_t sample : LimitInPieces(limiter, c.mix)) {
      // One above the threshold allows for rounding to int16.
      ASSERT_LE(std::abs(sample), PeakLimiter::kThreshold + 1) << c.name;
      loudest = std::max(loudest, std::abs(static_cast<int>(sample)));
    }
    EXPECT_GT(loudest, PeakLimiter::kThreshold * 0.9) << c.name << ": limited, not muted";
  }
}

TEST(PeakLimiter, TheGainFallsAheadOfAPeakAndRecoversOverAboutATenthOfASecond) {
  PeakLimiter limiter;
  std::vector<float> mix(44100 * 2, 10000.0f);
  const int peakAt = 10000;
  mix[peakAt * 2] = 64000.0f;  // needs half the gain
  std::vector<int16_t> out(mix.size());
  std::vector<float> gains(44100);
  for (int i = 0; i < 44100; ++i) {
    // One frame a call, so Gain() can be read after every frame.
    limiter.Process(mix.data() + i * 2, out.data() + i * 2, 1);
    gains[i] = limiter.Gain();
  }
  // The peak comes out kDelay frames late, at the threshold.
  EXPECT_NEAR(out[(peakAt + kDelay) * 2], PeakLimiter::kThreshold, 2);
  EXPECT_EQ(gains[peakAt - 1], 1.0f) << "nothing to do before the peak is in sight";
  // Halfway through the look-ahead the gain has already begun to fall.
  EXPECT_LT(gains[peakAt + kDelay / 2], 0.8f) << "already falling before the peak comes out";
  EXPECT_GT(gains[peakAt + kDelay / 2], 0.5f) << "a ramp, not a jump";
  // One time constant after the peak has left the look-ahead: about 63 % recovered.
  const float recovered = (gains[peakAt + 2 * kDelay + 4410] - 0.5f) / 0.5f;
  // recovered is the fraction of the way back from 0.5 to 1. For example, a gain of 0.8 gives 0.6.
  EXPECT_GT(recovered, 0.5f);
  EXPECT_LT(recovered, 0.75f);
  EXPECT_EQ(gains.back(), 1.0f) << "back to unity, so the mix is exact again";
}

}  // namespace

namespace {

TEST(PeakLimiter, TheDeepestCutRecoversWithinTheRecoveryTime) {
  PeakLimiter limiter;
  // The length is kDelay frames for the peak to come out, then kRecoveryFrames after it, plus one
  // frame.
  std::vector<float> mix(static_cast<size_t>(kDelay + PeakLimiter::kRecoveryFrames + 1) * 2, 0.0f);
  mix[0] = 3.2e9f;  // a gain of 1e-5
  std::vector<int16_t> out(mix.size());
  limiter.Process(mix.data(), out.data(), static_cast<int>(mix.size() / 2));
  // Exactly 1, not merely close: even the deepest cut must recover within kRecoveryFrames.
  EXPECT_EQ(limiter.Gain(), 1.0f);
}

}  // namespace
