#pragma once
// RIFF WAVE files built byte by byte, so each test shows the one thing it varies.
#include <cstdint>
#include <string>
#include <vector>

struct WaveChunk {
  std::string id;  // four characters
  std::vector<uint8_t> body;
  bool padOddLength = true;  // write the pad byte after a body of odd length
};

inline void PutLe(std::vector<uint8_t>& out, uint32_t value, int bytes) {
  for (int i = 0; i < bytes; ++i) out.push_back(static_cast<uint8_t>(value >> (8 * i)));
}

inline std::vector<uint8_t> FormatBody(int channels, int rate, int bits, int tag = 1) {
  std::vector<uint8_t> body;
  const int block = channels * bits / 8;
  PutLe(body, tag, 2);
  PutLe(body, channels, 2);
  PutLe(body, rate, 4);
  PutLe(body, rate * block, 4);
  PutLe(body, block, 2);
  PutLe(body, bits, 2);
  return body;
}

inline std::vector<uint8_t> Samples16(const std::vector<int16_t>& samples) {
  std::vector<uint8_t> body;
  for (int16_t s : samples) PutLe(body, static_cast<uint16_t>(s), 2);
  return body;
}

inline WaveChunk FormatChunk(int channels, int rate, int bits) {
  return {"fmt ", FormatBody(channels, rate, bits)};
}
inline WaveChunk DataChunk(std::vector<uint8_t> body) { return {"data", std::move(body)}; }

// "RIFF", the length, "WAVE", then the chunks as given (each with its true length).
inline std::vector<uint8_t> WaveFile(const std::vector<WaveChunk>& chunks) {
  std::vector<uint8_t> out = {'R', 'I', 'F', 'F', 0, 0, 0, 0, 'W', 'A', 'V', 'E'};
  for (const WaveChunk& chunk : chunks) {
    out.insert(out.end(), chunk.id.begin(), chunk.id.end());
    PutLe(out, static_cast<uint32_t>(chunk.body.size()), 4);
    out.insert(out.end(), chunk.body.begin(), chunk.body.end());
    if (chunk.body.size() % 2 == 1 && chunk.padOddLength) out.push_back(0);
  }
  const uint32_t riffLength = static_cast<uint32_t>(out.size() - 8);
  for (int i = 0; i < 4; ++i) out[4 + i] = static_cast<uint8_t>(riffLength >> (8 * i));
  return out;
}

// A mono 16-bit clip of the samples at the rate.
inline std::vector<uint8_t> MonoWave(int rate, const std::vector<int16_t>& samples) {
  return WaveFile({FormatChunk(1, rate, 16), DataChunk(Samples16(samples))});
}

// 0, step, 2 x step, ...: a ramp shows which frame of a clip is heard when.
inline std::vector<int16_t> Ramp(int frames, int step) {
  std::vector<int16_t> samples(frames);
  for (int i = 0; i < frames; ++i) samples[i] = static_cast<int16_t>(i * step);
  return samples;
}
