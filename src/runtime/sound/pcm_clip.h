#pragma once
// A sound decoded completely into memory: signed 16-bit samples, interleaved by channel,
// to be played at the clip's own rate.
#include <cstddef>
#include <cstdint>
#include <vector>

struct PcmClip {
  int channels = 0;  // 1 or 2
  int rate = 0;      // frames per second
  std::vector<int16_t> samples;

  size_t Frames() const { return channels > 0 ? samples.size() / channels : 0; }
};

// The sample rates a clip may have, the range DirectSound buffers accepted; anything else
// in a file header is corrupt or meant for another kind of player.
constexpr int kMinClipRate = 100;
constexpr int kMaxClipRate = 200000;
