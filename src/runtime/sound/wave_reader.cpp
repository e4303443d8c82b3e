#include "runtime/sound/wave_reader.h"

#include <algorithm>
#include <cstring>

namespace {

uint32_t Le32(std::span<const uint8_t> b, size_t at) {
  return b[at] | (b[at + 1] << 8) | (b[at + 2] << 16) | (static_cast<uint32_t>(b[at + 3]) << 24);
}
uint16_t Le16(std::span<const uint8_t> b, size_t at) {
  return static_cast<uint16_t>(b[at] | (b[at + 1] << 8));
}
bool IdAt(std::span<const uint8_t> b, size_t at, const char* id) {
  return b.size() >= at + 4 && std::memcmp(b.data() + at, id, 4) == 0;
}

constexpr uint16_t kFormatPcm = 1;
constexpr uint16_t kFormatExtensible = 0xFFFE;
constexpr size_t kChunkHeader = 8;

struct WaveFormat {
  int channels = 0;
  int rate = 0;
  int bits = 0;
};

// The format block, when it describes PCM the mixer can play.
std::optional<WaveFormat> ReadFormat(std::span<const uint8_t> block) {
  if (block.size() < 16) return std::nullopt;
  uint16_t tag = Le16(block, 0);
  // An extensible block names its real format in the first two bytes of the sub-format.
  if (tag == kFormatExtensible && block.size() >= 26) tag = Le16(block, 24);
  const uint32_t rate = Le32(block, 4);
  WaveFormat format{Le16(block, 2), static_cast<int>(rate), Le16(block, 14)};
  if (tag != kFormatPcm) return std::nullopt;
  if (format.channels < 1 || format.channels > 2) return std::nullopt;
  if (format.bits != 8 && format.bits != 16) return std::nullopt;
  if (rate < kMinClipRate || rate > kMaxClipRate) return std::nullopt;
  return format;
}

PcmClip ConvertSamples(const WaveFormat& format, std::span<const uint8_t> data) {
  PcmClip clip;
  clip.channels = format.channels;
  clip.rate = format.rate;
  const size_t frameBytes = static_cast<size_t>(format.channels) * (format.bits / 8);
  const size_t count = data.size() / frameBytes * format.channels;  // whole frames only
  clip.samples.resize(count);
  for (size_t i = 0; i < count; ++i) {
    clip.samples[i] = format.bits == 8 ? static_cast<int16_t>((data[i] - 128) * 256)
                                       : static_cast<int16_t>(Le16(data, i * 2));
  }
  return clip;
}

}  // namespace

bool LooksLikeWave(std::span<const uint8_t> bytes) {
  return IdAt(bytes, 0, "RIFF") && IdAt(bytes, 8, "WAVE");
}

std::optional<PcmClip> ReadWave(std::span<const uint8_t> bytes) {
  if (!LooksLikeWave(bytes)) return std::nullopt;
  std::optional<WaveFormat> format;
  size_t at = 12;
  while (at + kChunkHeader <= bytes.size()) {
    const size_t length = Le32(bytes, at + 4);
    const size_t body = at + kChunkHeader;
    if (IdAt(bytes, at, "data")) {
      if (!format) return std::nullopt;
      // Streaming recorders write 0xFFFFFFFF, and cut files keep their first length: the
      // samples are what the file still holds.
      PcmClip clip = ConvertSamples(*format,
                                    bytes.subspan(body, std::min(length, bytes.size() - body)));
      if (clip.samples.empty()) return std::nullopt;
      return clip;
    }
    if (length > bytes.size() - body) return std::nullopt;
    if (IdAt(bytes, at, "fmt ")) {
      format = ReadFormat(bytes.subspan(body, length));
      if (!format) return std::nullopt;
    }
    at = body + length;
    // Chunks of odd length are followed by a pad byte; some writers leave it out, and a
    // chunk identifier never starts with a zero byte, so only a zero is skipped.
    if (length % 2 == 1 && at < bytes.size() && bytes[at] == 0) ++at;
  }
  return std::nullopt;
}
