/*
 * Decodes a sound file held in memory by giving libsndfile virtual I/O callbacks that read from a
 * byte span through one shared cursor (MemorySource::at), which Seek, Read and Tell all use.
 * DecodeSoundFile opens the bytes and accepts only mono or stereo at a clip rate. It then reads
 * float frames block by block, converting each to 16 bits until the byte limit or the end of the
 * data.
 */
#include "runtime/sound/sndfile_decoder.h"

#include <sndfile.h>

#include <algorithm>
#include <cmath>
#include <cstring>

namespace {

// libsndfile reads through these callbacks from the bytes already in memory.
struct MemorySource {
  std::span<const uint8_t> bytes;
  sf_count_t at = 0;
};

MemorySource& Source(void* data) { return *static_cast<MemorySource*>(data); }

sf_count_t Length(void* data) { return static_cast<sf_count_t>(Source(data).bytes.size()); }

sf_count_t Seek(sf_count_t offset, int whence, void* data) {
  MemorySource& s = Source(data);
  const sf_count_t size = static_cast<sf_count_t>(s.bytes.size());
  const sf_count_t base = whence == SEEK_SET ? 0 : whence == SEEK_CUR ? s.at : size;
  if (whence != SEEK_SET && whence != SEEK_CUR && whence != SEEK_END) return -1;
  // The target must stay within 0..size: with 100 bytes and the cursor at 40, SEEK_CUR by -50
  // would land at -10, so it is refused with -1 and the cursor stays put.
  if (offset < -base || offset > size - base) return -1;
  s.at = base + offset;
  return s.at;
}

sf_count_t Read(void* into, sf_count_t count, void* data) {
  MemorySource& s = Source(data);
  const sf_count_t left = static_cast<sf_count_t>(s.bytes.size()) - s.at;
  // The request is clamped to the bytes left, so a read at the end, or with a negative count,
  // copies nothing and returns 0.
  const sf_count_t take = std::clamp<sf_count_t>(count, 0, left);
  if (take == 0) return 0;
  std::memcpy(into, s.bytes.data() + s.at, static_cast<size_t>(take));
  s.at += take;
  return take;
}

sf_count_t Write(const void*, sf_count_t, void*) { return 0; }

sf_count_t Tell(void* data) { return Source(data).at; }

constexpr sf_count_t kReadBlockFrames = 2048;

}  // namespace

std::optional<PcmClip> DecodeSoundFile(std::span<const uint8_t> bytes, size_t maxBytes) {
  if (bytes.empty()) return std::nullopt;
  MemorySource source{bytes};
  SF_VIRTUAL_IO io{Length, Seek, Read, Write, Tell};
  SF_INFO info{};
  SNDFILE* file = sf_open_virtual(&io, SFM_READ, &info, &source);
  if (!file) return std::nullopt;
  PcmClip clip;
  bool sound = info.channels >= 1 && info.channels <= 2 && info.samplerate >= kMinClipRate &&
               info.samplerate <= kMaxClipRate;
  if (sound) {
    clip.channels = info.channels;
    clip.rate = info.samplerate;
    // The limit counts whole frames' samples: maxBytes 1001 in stereo gives 1001 / 4 = 250 frames,
    // 500 samples, 1000 bytes.
    const size_t limit = maxBytes / (2 * clip.channels) * clip.channels;  // whole frames
    // The reservation is capped by the limit, so a header claiming a huge frame count cannot
    // reserve more than the limit allows.
    if (info.frames > 0)
      clip.samples.reserve(std::min(limit, static_cast<size_t>(info.frames) * clip.channels));
    // Read as floats, where every encoding's full scale is 1.0 (integer sources are
    // divided by their own full scale), and brought to 16 bits here: louder float samples
    // stop at the 16-bit limits instead of wrapping.
    float block[kReadBlockFrames * 2];
    while (clip.samples.size() < limit) {
      const sf_count_t got = sf_readf_float(file, block, kReadBlockFrames);
      if (got <= 0) break;
      // Both the limit and the samples already read are multiples of channels, so the final block
      // is cut at a frame boundary.
      const size_t take = std::min(static_cast<size_t>(got) * clip.channels,
                                   limit - clip.samples.size());
      for (size_t i = 0; i < take; ++i) {
        // Full scale 1.0 scales to 32768, one past the 16-bit maximum, so the clamp on the next
        // line brings it to 32767.
        const float scaled = std::isnan(block[i]) ? 0.0f : std::nearbyint(block[i] * 32768.0f);
        clip.samples.push_back(static_cast<int16_t>(std::clamp(scaled, -32768.0f, 32767.0f)));
      }
    }
  }
  // Closing before the checks closes the file on every path once it has opened.
  sf_close(file);
  if (!sound || clip.samples.empty()) return std::nullopt;
  return clip;
}
