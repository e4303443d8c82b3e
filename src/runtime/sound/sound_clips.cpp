/*
 * Loads sound files into numbered clips and starts them on the shared mixer. LoadSoundClip reads a
 * file and passes its bytes to DecodeClip, which tries the WAV reader, then Ogg Vorbis and
 * libsndfile, but only the decoders switched on by an earlier Enable call. StartSoundClip either
 * restarts the clip's own voice or adds an overlapping copy. Destroying a SoundClip stops its
 * voices before its samples go, so freeing a clip or clearing the table also silences it.
 */
#include "runtime/sound/sound_clips.h"

#include <algorithm>
#include <memory>
#include <optional>
#include <vector>

#include "runtime/base/numbered_table.h"
#include "runtime/sound/audio_output.h"
#include "runtime/sound/file_bytes.h"
#include "runtime/sound/mixer.h"
#include "runtime/sound/ogg_decoder.h"
#include "runtime/sound/sndfile_decoder.h"
#include "runtime/sound/sound_clip_table.h"
#include "runtime/sound/wave_reader.h"

SoundClip::~SoundClip() { SharedMixer().StopClip(pcm); }

NumberedTable<SoundClip>& SoundClipTable() {
  // Never destroyed, like the mixer its clips play on.
  static auto* table = new NumberedTable<SoundClip>;
  return *table;
}

namespace {

// Both stay false until their Enable call, and a decoder that is not enabled is never tried.
bool oggDecoderEnabled = false;
bool soundFileDecoderEnabled = false;

// Plain PCM WAV and Ogg Vorbis keep their own readers; whatever they refuse (other WAV
// encodings, Ogg Opus, FLAC, ...) is offered to libsndfile.
std::optional<PcmClip> DecodeClip(std::span<const uint8_t> bytes) {
  std::optional<PcmClip> pcm;
  if (LooksLikeWave(bytes)) {
    pcm = ReadWave(bytes);
  } else if (oggDecoderEnabled) {
    pcm = DecodeOggVorbis(bytes);
  }
  // A WAV file that ReadWave refuses also reaches this line, so libsndfile gets it when it is
  // enabled.
  if (!pcm && soundFileDecoderEnabled) pcm = DecodeSoundFile(bytes);
  return pcm;
}

}  // namespace

int InitSoundOutput() { return StartAudioOutput() ? 1 : 0; }

void EnableOggSoundDecoder() { oggDecoderEnabled = true; }

void EnableSoundFileDecoder() { soundFileDecoderEnabled = true; }

int LoadSoundClip(int sound, const std::string& fileName) {
  // Any clip under that number is freed before the new file is read, so a failed load leaves the
  // number empty.
  if (sound != -1) FreeSoundClip(sound);
  const std::optional<std::vector<uint8_t>> bytes = ReadFileBytes(fileName);
  if (!bytes) return 0;
  std::optional<PcmClip> pcm = DecodeClip(*bytes);
  if (!pcm) return 0;
  auto clip = std::make_unique<SoundClip>();
  clip->pcm = std::move(*pcm);
  return SoundClipTable().Put(sound, std::move(clip));
}

int StartSoundClip(int sound, int flags) {
  SoundClip* clip = SoundClipTable().Find(sound);
  if (!clip) return 0;
  Mixer& mixer = SharedMixer();
  const bool loop = (flags & 1) != 0;
  if (flags & 2) {
    // Finished copies are dropped first, so the list holds only voices still playing and does not
    // grow with each trigger.
    std::erase_if(clip->copies, [&](VoiceRef copy) { return !mixer.IsPlaying(copy); });
    const VoiceRef copy = mixer.Play(clip->pcm, loop);
    // A negative slot means the mixer started no voice, and nothing is recorded.
    if (copy.slot < 0) return 0;
    clip->copies.push_back(copy);
    return 1;
  }
  // The clip's voice is reused when the mixer can restart it; otherwise a fresh voice replaces it.
  if (!mixer.Restart(clip->voice, loop)) clip->voice = mixer.Play(clip->pcm, loop);
  return clip->voice.slot >= 0 ? 1 : 0;
}

int SoundClipExists(int sound) { return SoundClipTable().Find(sound) ? 1 : 0; }

void FreeSoundClip(int sound) { SoundClipTable().Remove(sound); }

void CloseSoundOutput() {
  // Output stops first; clearing the table then destroys every clip, and each clip stops its own
  // voices.
  StopAudioOutput();
  SoundClipTable().Clear();
}
