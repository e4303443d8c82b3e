#pragma once
// The one mixer: clip voices and one tracker-module stream summed in floating point, each
// group at its own gain, and brought to 44100 Hz 16-bit stereo by a peak limiter. The audio output
// pulls it from its own thread; the engine thread starts and stops voices. Both sides take one
// short lock; the pulling side never allocates, reads files or frees memory, so whoever frees a
// clip or module first takes it out of the mixer.
#include <libopenmpt/libopenmpt.h>

#include <array>
#include <cstdint>
#include <mutex>

#include "runtime/sound/pcm_clip.h"
#include "runtime/sound/peak_limiter.h"

// One start of a clip. It stays valid while that start plays; once the voice has finished
// or was taken by another start, every operation on it finds nothing.
struct VoiceRef {
  int slot = -1;
  uint32_t ticket = 0;
};

class Mixer {
 public:
  static constexpr int kRate = 44100;
  static constexpr int kMaxVoices = 128;
  static constexpr int kFullModuleVolume = 64;
  // Every change of level (mute, volume, music starting or stopping) is a straight ramp
  // over this many frames (4 ms), never a step: a step is heard as a click.
  static constexpr int kRampFrames = kRate / 250;

  // Starts the clip from its beginning on a free voice; slot -1 when every voice is busy.
  // The clip must stay alive until StopClip(clip).
  VoiceRef Play(const PcmClip& clip, bool loop);
  // Plays the voice again from the clip's beginning; false when it no longer plays.
  bool Restart(VoiceRef voice, bool loop);
  bool IsPlaying(VoiceRef voice);
  // Stops every voice of the clip, before the clip is freed.
  void StopClip(const PcmClip& clip);

  // Makes the module the one playing, from its start, at full volume; returns a play
  // handle (never 0). The module must stay alive until ForgetModule(module).
  int PlayModule(openmpt_module* module);
  void StopModule();
  // Stops the module if it plays, before it is freed.
  void ForgetModule(openmpt_module* module);
  // Sets the volume (0 to 64) of the module if it is the one playing; false otherwise.
  bool SetModuleVolume(openmpt_module* module, int volume);
  // The volume of the module while it plays, -1 when it does not play.
  int ModuleVolume(openmpt_module* module);

  // Mixes the next frames into out (frames x 2 samples, left then right). What starts now
  // is heard PeakLimiter::kDelayFrames frames into the output.
  void Mix(int16_t* out, int frames);

 private:
  static constexpr int kChunkFrames = 1024;

  struct Voice {
    const PcmClip* clip = nullptr;
    uint64_t position = 0;  // in frames of the clip, 32.32 fixed point
    uint64_t step = 0;      // clip frames per output frame, 32.32 fixed point
    bool loop = false;
    bool playing = false;
    uint32_t ticket = 0;
  };

  Voice* Live(VoiceRef voice);
  void MixVoice(Voice& voice, float* into, int frames);
  void MixModule(float* into, int frames);
  // The playing module's next frames, fading to silence, are kept to be mixed after it
  // stops: it may be freed at once, and the music must not stop mid-wave.
  void FadeOutModule();
  void MixFadingTail(float* into, int frames);

  std::mutex mutex_;
  std::array<Voice, kMaxVoices> voices_{};
  uint32_t nextTicket_ = 1;
  openmpt_module* module_ = nullptr;
  int moduleVolume_ = kFullModuleVolume;
  int lastPlayHandle_ = 0;
  float moduleGain_ = 0;    // the module's volume as heard, ramping toward its own
  float effectsGain_ = -1;  // the player's gains as heard; -1 before the first mix
  float musicGain_ = -1;
  std::array<float, kRampFrames * 2> tail_{};  // a stopped module's fade-out
  int tailAt_ = kRampFrames;                   // next frame of tail_ to mix; kRampFrames: none
  std::array<float, kChunkFrames * 2> effects_{};
  std::array<float, kChunkFrames * 2> music_{};
  std::array<float, kChunkFrames * 2> sum_{};
  PeakLimiter limiter_;
  std::array<int16_t, kChunkFrames * 2> moduleFrames_{};
};

// The process-wide mixer that the clip and module families share.
Mixer& SharedMixer();
