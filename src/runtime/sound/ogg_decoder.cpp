#include "runtime/sound/ogg_decoder.h"

#include <vorbis/vorbisfile.h>

#include <algorithm>
#include <bit>
#include <cstdio>
#include <cstring>

namespace {

// libvorbisfile reads through these callbacks from the bytes already in memory.
struct MemorySource {
  std::span<const uint8_t> bytes;
  size_t at = 0;
};

size_t ReadMemory(void* into, size_t size, size_t count, void* source) {
  auto* s = static_cast<MemorySource*>(source);
  if (size == 0) return 0;
  const size_t items = std::min(count, (s->bytes.size() - s->at) / size);
  if (items == 0) return 0;  // also keeps the empty span's null data away from memcpy
  std::memcpy(into, s->bytes.data() + s->at, items * size);
  s->at += items * size;
  return items;
}

int SeekMemory(void* source, ogg_int64_t offset, int whence) {
  auto* s = static_cast<MemorySource*>(source);
  const ogg_int64_t size = static_cast<ogg_int64_t>(s->bytes.size());
  if (whence != SEEK_SET && whence != SEEK_CUR && whence != SEEK_END) return -1;
  const ogg_int64_t base = whence == SEEK_SET   ? 0
                           : whence == SEEK_CUR ? static_cast<ogg_int64_t>(s->at)
                                                : size;
  if (offset < -base || offset > size - base) return -1;
  s->at = static_cast<size_t>(base + offset);
  return 0;
}

long TellMemory(void* source) { return static_cast<long>(static_cast<MemorySource*>(source)->at); }

constexpr ov_callbacks kMemoryCallbacks{ReadMemory, SeekMemory, nullptr, TellMemory};
constexpr int kReadBlockBytes = 4096;

// libvorbisfile leaks a little when it refuses a stream that is not Ogg at all, so only
// streams that start with an Ogg page reach it.
bool StartsWithOggPage(std::span<const uint8_t> bytes) {
  return bytes.size() >= 4 && std::memcmp(bytes.data(), "OggS", 4) == 0;
}

}  // namespace

std::optional<PcmClip> DecodeOggVorbis(std::span<const uint8_t> bytes, size_t maxBytes) {
  if (!StartsWithOggPage(bytes)) return std::nullopt;
  MemorySource source{bytes};
  OggVorbis_File file;
  if (ov_open_callbacks(&source, &file, nullptr, 0, kMemoryCallbacks) < 0) return std::nullopt;

  const vorbis_info* info = ov_info(&file, -1);
  PcmClip clip;
  bool sound = info && info->channels >= 1 && info->channels <= 2 && info->rate >= kMinClipRate &&
               info->rate <= kMaxClipRate;
  if (sound) {
    clip.channels = info->channels;
    clip.rate = static_cast<int>(info->rate);
    const size_t limit = maxBytes / (2 * clip.channels) * clip.channels;  // whole frames
    const ogg_int64_t total = ov_pcm_total(&file, -1);
    if (total > 0)
      clip.samples.reserve(std::min(limit, static_cast<size_t>(total) * clip.channels));

    char block[kReadBlockBytes];
    const int bigEndian = std::endian::native == std::endian::big ? 1 : 0;
    while (clip.samples.size() < limit) {
      int section = 0;
      const long got = ov_read(&file, block, sizeof block, bigEndian, 2, 1, &section);
      if (got == OV_HOLE) continue;  // a gap in the pages; decoding resumes after it
      if (got < 0) {
        sound = false;
        break;
      }
      if (got == 0) break;
      const vorbis_info* linkInfo = ov_info(&file, section);
      if (!linkInfo || linkInfo->channels != clip.channels)
        break;  // a chained stream changed shape
      const size_t take = std::min(static_cast<size_t>(got) / 2, limit - clip.samples.size());
      const size_t start = clip.samples.size();
      clip.samples.resize(start + take);
      std::memcpy(clip.samples.data() + start, block, take * 2);
    }
  }
  ov_clear(&file);
  if (!sound || clip.samples.empty()) return std::nullopt;
  return clip;
}
