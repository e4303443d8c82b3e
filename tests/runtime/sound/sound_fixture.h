#pragma once
// Tests that play sounds: no audio output runs, so the test alone pulls the mixer, and
// every clip and module is freed afterwards.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <string>
#include <vector>

#include "runtime/base/scratch_directory.h"
#include "runtime/sound/music_modules.h"
#include "runtime/sound/peak_limiter.h"
#include "runtime/sound/sound_clips.h"
#include "runtime/testing/sound_testing.h"

class SoundTest : public testing::Test {
 protected:
  void SetUp() override {
    CloseMusicPlayer();
    CloseSoundOutput();
    EnableOggSoundDecoder();
    EnableSoundFileDecoder();
    InitMusicPlayer();
    // Nothing plays now: this pushes what an earlier test left in the look-ahead out, and
    // lets the limiter recover from an earlier test's loud end.
    PullMixedSamples(PeakLimiter::kDelayFrames + PeakLimiter::kRecoveryFrames);
  }
  void TearDown() override {
    CloseMusicPlayer();
    CloseSoundOutput();
  }

  // Writes the bytes into the scratch directory; returns the file's full name.
  std::string PutFile(const std::string& name, const std::vector<uint8_t>& bytes) {
    scratch_.Put(name, std::string(bytes.begin(), bytes.end()));
    return scratch_.Path() + name;
  }

  ScratchDirectory scratch_;
};

// The frames heard from this moment on: what was started or stopped just before is heard
// from the first frame returned. (The mixer's output lags by the limiter's look-ahead;
// those frames still hold what was mixed before and are pulled and dropped first.)
inline std::vector<int16_t> PullFromNow(int frames) {
  PullMixedSamples(PeakLimiter::kDelayFrames);
  return PullMixedSamples(frames);
}

// The left channel of interleaved stereo frames.
inline std::vector<int> LeftChannel(const std::vector<int16_t>& frames) {
  std::vector<int> left;
  for (size_t i = 0; i < frames.size(); i += 2) left.push_back(frames[i]);
  return left;
}

// Root mean square of the samples from..to (in frames, both channels).
inline double Loudness(const std::vector<int16_t>& frames, double fromSeconds, double toSeconds) {
  const size_t from = static_cast<size_t>(fromSeconds * 44100) * 2;
  const size_t to = std::min(frames.size(), static_cast<size_t>(toSeconds * 44100) * 2);
  double sum = 0;
  for (size_t i = from; i < to; ++i) sum += static_cast<double>(frames[i]) * frames[i];
  return to > from ? std::sqrt(sum / static_cast<double>(to - from)) : 0;
}
