#pragma once
// RIFF WAVE files holding 8- or 16-bit PCM, mono or stereo, at any rate.
#include <cstdint>
#include <optional>
#include <span>

#include "runtime/sound/pcm_clip.h"

// True when the bytes start like a RIFF WAVE file; such a file is never offered to another
// decoder, even when it turns out to be unreadable.
bool LooksLikeWave(std::span<const uint8_t> bytes);

// The samples of a WAVE file converted to 16 bits, or nothing when a chunk before "data"
// runs past the end of the bytes, "data" or "fmt " is missing, or the format is not PCM the
// mixer plays. A "data" chunk longer than the file gives the whole frames present.
std::optional<PcmClip> ReadWave(std::span<const uint8_t> bytes);
