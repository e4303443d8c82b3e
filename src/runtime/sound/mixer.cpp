/*
 * Sums clip voices and one tracker module into 16-bit stereo under one mutex. The engine thread
 * changes voices_ and module_ through Play, Restart, StopClip and the module calls. Mix, pulled by
 * the audio output, works in chunks of up to 1024 frames: voices go into effects_, the module and
 * any fade tail into music_, and the player's ramped gains weight the sum the limiter receives. A
 * VoiceRef pairs a slot with a ticket, so it finds nothing once the slot is reused.
 */
#include "runtime/sound/mixer.h"

#include <algorithm>

#include "runtime/sound/output_volume.h"

namespace {

// Positions and steps are 32.32 fixed point; kOne is one whole clip frame.
constexpr int kFractionBits = 32;
constexpr uint64_t kOne = uint64_t{1} << kFractionBits;

constexpr float kFractionScale = 1.0f / static_cast<float>(kOne);

// kRampFrames is 44100 / 250 = 176, so a full swing from 0 to 1 takes 176 frames.
constexpr float kRampStep = 1.0f / Mixer::kRampFrames;

// One frame's move of a heard gain toward the one asked for.
float Approach(float now, float target) {
  if (now < target) return std::min(target, now + kRampStep);
  return std::max(target, now - kRampStep);
}

}  // namespace

Mixer& SharedMixer() {
  // Never destroyed: clips and modules freed during exit still reach it.
  static Mixer* mixer = new Mixer;
  return *mixer;
}

// The caller holds mutex_; a slot counts only while it plays and still carries the ticket of this
// start.
Mixer::Voice* Mixer::Live(VoiceRef voice) {
  if (voice.slot < 0 || voice.slot >= kMaxVoices) return nullptr;
  Voice& v = voices_[voice.slot];
  return v.playing && v.ticket == voice.ticket ? &v : nullptr;
}

VoiceRef Mixer::Play(const PcmClip& clip, bool loop) {
  if (clip.Frames() == 0) return {};
  std::lock_guard<std::mutex> lock(mutex_);
  for (int slot = 0; slot < kMaxVoices; ++slot) {
    Voice& v = voices_[slot];
    if (v.playing) continue;
    // A 22050 Hz clip gets a step of half a frame (2^31), so each clip frame is heard twice.
    v = Voice{&clip, 0,    (static_cast<uint64_t>(clip.rate) << kFractionBits) / kRate,
              loop,  true, nextTicket_++};
    return {slot, v.ticket};
  }
  return {};
}

bool Mixer::Restart(VoiceRef voice, bool loop) {
  std::lock_guard<std::mutex> lock(mutex_);
  Voice* v = Live(voice);
  if (!v) return false;
  v->position = 0;
  v->loop = loop;
  return true;
}

bool Mixer::IsPlaying(VoiceRef voice) {
  std::lock_guard<std::mutex> lock(mutex_);
  return Live(voice) != nullptr;
}

void Mixer::StopClip(const PcmClip& clip) {
  std::lock_guard<std::mutex> lock(mutex_);
  for (Voice& v : voices_) {
    if (v.clip != &clip) continue;
    v.playing = false;
    v.clip = nullptr;
  }
}

int Mixer::PlayModule(openmpt_module* module) {
  std::lock_guard<std::mutex> lock(mutex_);
  FadeOutModule();
  // The module starts again from its first order and row; moduleGain_ at 0 makes it ramp in from
  // silence.
  openmpt_module_set_position_order_row(module, 0, 0);
  module_ = module;
  moduleVolume_ = kFullModuleVolume;
  moduleGain_ = 0;
  // Keeps the handle positive, so callers never receive 0.
  if (++lastPlayHandle_ <= 0) lastPlayHandle_ = 1;
  return lastPlayHandle_;
}

void Mixer::StopModule() {
  std::lock_guard<std::mutex> lock(mutex_);
  FadeOutModule();
}

void Mixer::ForgetModule(openmpt_module* module) {
  std::lock_guard<std::mutex> lock(mutex_);
  if (module_ == module) FadeOutModule();
}

void Mixer::FadeOutModule() {
  if (!module_) return;
  // What is left of an earlier fade goes on under this one.
  std::array<float, kRampFrames * 2> earlier{};
  // The part of the earlier tail not yet mixed moves to the front; the rest of earlier stays zero.
  std::copy(tail_.begin() + tailAt_ * 2, tail_.end(), earlier.begin());
  const size_t got = openmpt_module_read_interleaved_stereo(module_, kRate, kRampFrames,
                                                            moduleFrames_.data());
  const float volume = static_cast<float>(moduleVolume_) / kFullModuleVolume;
  float gain = moduleGain_;
  for (int i = 0; i < kRampFrames; ++i) {
    gain = Approach(gain, volume);
    // The fade falls linearly from 175/176 of the gain at frame 0 to 0 at frame 175.
    const float fade = gain * static_cast<float>(kRampFrames - 1 - i) / kRampFrames;
    for (int c = 0; c < 2; ++c) {
      const size_t at = static_cast<size_t>(i) * 2 + c;
      // Frames past what libopenmpt returned add nothing of the module.
      tail_[at] = earlier[at] + (static_cast<size_t>(i) < got ? moduleFrames_[at] * fade : 0.0f);
    }
  }
  tailAt_ = 0;
  // Cleared so MixModule never reads a module its owner may now destroy.
  module_ = nullptr;
}

void Mixer::MixFadingTail(float* into, int frames) {
  for (int i = 0; i < frames && tailAt_ < kRampFrames; ++i, ++tailAt_) {
    into[i * 2] += tail_[tailAt_ * 2];
    into[i * 2 + 1] += tail_[tailAt_ * 2 + 1];
  }
}

bool Mixer::SetModuleVolume(openmpt_module* module, int volume) {
  std::lock_guard<std::mutex> lock(mutex_);
  if (!module || module_ != module) return false;
  moduleVolume_ = std::clamp(volume, 0, kFullModuleVolume);
  return true;
}

int Mixer::ModuleVolume(openmpt_module* module) {
  std::lock_guard<std::mutex> lock(mutex_);
  return module && module_ == module ? moduleVolume_ : -1;
}

void Mixer::MixVoice(Voice& v, float* into, int frames) {
  const int16_t* s = v.clip->samples.data();
  const int channels = v.clip->channels;
  // One past the clip's last frame, in fixed point.
  const uint64_t end = static_cast<uint64_t>(v.clip->Frames()) << kFractionBits;
  for (int i = 0; i < frames; ++i) {
    const size_t at = static_cast<size_t>(v.position >> kFractionBits);
    // Linear interpolation toward the next frame: the start again when looping, else the
    // last frame held.
    const size_t next = (v.position + kOne < end) ? at + 1 : (v.loop ? 0 : at);
    const float fraction = static_cast<float>(v.position & (kOne - 1)) * kFractionScale;
    for (int c = 0; c < channels; ++c) {
      const float a = s[at * channels + c];
      const float b = s[next * channels + c];
      const float value = a + (b - a) * fraction;
      if (channels == 1) {
        into[i * 2] += value;
        into[i * 2 + 1] += value;
      } else {
        into[i * 2 + c] += value;
      }
    }
    v.position += v.step;
    if (v.position >= end) {
      if (!v.loop) {
        v.playing = false;
        v.clip = nullptr;
        return;
      }
      // Keeps the fractional overshoot: with a 100-frame clip, position 100.5 wraps to 0.5.
      v.position %= end;
    }
  }
}

void Mixer::MixModule(float* into, int frames) {
  const size_t got = openmpt_module_read_interleaved_stereo(module_, kRate, frames,
                                                            moduleFrames_.data());
  const float volume = static_cast<float>(moduleVolume_) / kFullModuleVolume;
  for (size_t i = 0; i < got; ++i) {
    // The heard gain moves one ramp step per frame toward the set volume.
    moduleGain_ = Approach(moduleGain_, volume);
    into[i * 2] += moduleFrames_[i * 2] * moduleGain_;
    into[i * 2 + 1] += moduleFrames_[i * 2 + 1] * moduleGain_;
  }
}

void Mixer::Mix(int16_t* out, int frames) {
  std::lock_guard<std::mutex> lock(mutex_);
  while (frames > 0) {
    const int chunk = std::min(frames, kChunkFrames);
    std::fill_n(effects_.begin(), chunk * 2, 0.0f);
    std::fill_n(music_.begin(), chunk * 2, 0.0f);
    for (Voice& v : voices_)
      if (v.playing) MixVoice(v, effects_.data(), chunk);
    if (module_) MixModule(music_.data(), chunk);
    MixFadingTail(music_.data(), chunk);
    // The player's volumes and mute act on each group before the limiter sees the sum.
    const float effectsGain = EffectsGain();
    const float musicGain = MusicGain();
    // On the first mix the gains start where they are asked, with no ramp up from -1.
    if (effectsGain_ < 0) effectsGain_ = effectsGain;
    if (musicGain_ < 0) musicGain_ = musicGain;
    for (int i = 0; i < chunk; ++i) {
      effectsGain_ = Approach(effectsGain_, effectsGain);
      musicGain_ = Approach(musicGain_, musicGain);
      for (int c = i * 2; c < i * 2 + 2; ++c)
        sum_[c] = effects_[c] * effectsGain_ + music_[c] * musicGain_;
    }
    limiter_.Process(sum_.data(), out, chunk);
    // out advances two samples per frame of the chunk.
    out += chunk * 2;
    frames -= chunk;
  }
}
