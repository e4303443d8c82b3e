#pragma once
// Ogg Vorbis files decoded completely into 16-bit samples through libvorbisfile.
#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>

#include "runtime/sound/pcm_clip.h"

// The most decoded bytes a clip keeps; a longer file is cut off there.
constexpr size_t kMaxDecodedClipBytes = 64000000;

// The decoded samples, at most maxBytes of them (whole frames), or nothing when the bytes
// are not Ogg Vorbis, the stream is corrupt, it has more than two channels, an unplayable
// rate, or no samples at all.
std::optional<PcmClip> DecodeOggVorbis(std::span<const uint8_t> bytes,
                                       size_t maxBytes = kMaxDecodedClipBytes);
