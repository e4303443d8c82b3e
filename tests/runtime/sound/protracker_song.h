#pragma once
// A small four-channel ProTracker module ("M.K.") written by the test: three patterns of
// four rows at one tick a row, 0.24 seconds in all. Pattern 0 starts a looped square wave
// on channel 0; pattern 1 silences it; pattern 2 is empty. So the song sounds for its
// first 0.08 seconds and then is silent until it starts over. Extra sounding channels
// (up to 3) play the wave without pause, for a fuller load. A sine wave instead of the
// square one has no steps of its own.
#include <cmath>
#include <numbers>
#include <cstdint>
#include <vector>

constexpr double kSongSeconds = 0.24;
constexpr double kSoundingSeconds = 0.08;

inline std::vector<uint8_t> ProTrackerSong(int period, int extraChannels = 0, bool sine = false) {
  constexpr int kHeader = 1084, kPatternBytes = 64 * 4 * 4, kPatterns = 3, kSampleBytes = 32;
  std::vector<uint8_t> song(kHeader + kPatterns * kPatternBytes + kSampleBytes, 0);
  auto put16be = [&](int at, int value) {
    song[at] = static_cast<uint8_t>(value >> 8);
    song[at + 1] = static_cast<uint8_t>(value);
  };
  // Sample 1: 16 words, volume 64, looping over all of it.
  const int sample1 = 20;
  put16be(sample1 + 22, kSampleBytes / 2);
  song[sample1 + 25] = 64;
  put16be(sample1 + 26, 0);
  put16be(sample1 + 28, kSampleBytes / 2);
  song[950] = kPatterns;  // song length
  song[951] = 127;
  for (int order = 0; order < kPatterns; ++order) song[952 + order] = static_cast<uint8_t>(order);
  song[1080] = 'M', song[1081] = '.', song[1082] = 'K', song[1083] = '.';

  auto event = [&](int pattern, int row, int channel, int sample, int notePeriod, int effect,
                   int parameter) {
    const int at = kHeader + pattern * kPatternBytes + (row * 4 + channel) * 4;
    song[at] = static_cast<uint8_t>((sample & 0xF0) | (notePeriod >> 8));
    song[at + 1] = static_cast<uint8_t>(notePeriod);
    song[at + 2] = static_cast<uint8_t>(((sample & 0x0F) << 4) | effect);
    song[at + 3] = static_cast<uint8_t>(parameter);
  };
  constexpr int kSetVolume = 0xC, kPatternBreak = 0xD, kSetSpeed = 0xF;
  event(0, 0, 0, 1, period, 0, 0);
  for (int channel = 1; channel <= extraChannels; ++channel)
    event(0, 0, channel, 1, period + channel, 0, 0);
  event(0, 0, 3, 0, 0, kSetSpeed, 1);
  event(1, 0, 0, 0, 0, kSetVolume, 0);
  for (int pattern = 0; pattern < kPatterns; ++pattern)
    event(pattern, 3, 3, 0, 0, kPatternBreak, 0);

  const int samples = kHeader + kPatterns * kPatternBytes;
  for (int i = 0; i < kSampleBytes; ++i) {
    const int value = sine ? static_cast<int>(std::lround(
                                 100 * std::sin(2 * std::numbers::pi * i / kSampleBytes)))
                           : (i < kSampleBytes / 2 ? 0x40 : -0x40);
    song[samples + i] = static_cast<uint8_t>(value);
  }
  return song;
}
