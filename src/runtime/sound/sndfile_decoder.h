#pragma once
// Every other common sound file through libsndfile: WAV in any encoding (24- and 32-bit
// integer, float, mu-law, A-law, ADPCM), FLAC, Ogg Opus, AIFF and the like, decoded
// completely into 16-bit samples.
#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>

#include "runtime/sound/ogg_decoder.h"
#include "runtime/sound/pcm_clip.h"

// The decoded samples, at most maxBytes of them (whole frames), or nothing when libsndfile
// cannot read the bytes, the sound has more than two channels, an unplayable rate, or no
// samples at all. Float samples beyond full scale are clipped, not wrapped; a NaN is
// silence.
std::optional<PcmClip> DecodeSoundFile(std::span<const uint8_t> bytes,
                                       size_t maxBytes = kMaxDecodedClipBytes);
