/*
 * Holds the player's effects and music volumes and the mute flag as atomics that the engine sets
 * and the mixer's thread reads as gains from 0 to 1.
 */
#include "runtime/sound/output_volume.h"

#include <algorithm>
#include <atomic>

namespace {

std::atomic<int> effectsVolume{kFullOutputVolume};
std::atomic<int> musicVolume{kFullOutputVolume};
std::atomic<bool> muted{false};

float Gain(const std::atomic<int>& volume) {
  // Muting gives 0 without touching the stored volumes, so unmuting brings them back.
  if (muted.load(std::memory_order_relaxed)) return 0.0f;
  return static_cast<float>(volume.load(std::memory_order_relaxed)) / kFullOutputVolume;
}

}  // namespace

void SetOutputEffectsVolume(int percent) {
  effectsVolume = std::clamp(percent, 0, kFullOutputVolume);
}
void SetOutputMusicVolume(int percent) { musicVolume = std::clamp(percent, 0, kFullOutputVolume); }
void SetOutputMuted(bool value) { muted = value; }
bool OutputMuted() { return muted; }
float EffectsGain() { return Gain(effectsVolume); }
float MusicGain() { return Gain(musicVolume); }
