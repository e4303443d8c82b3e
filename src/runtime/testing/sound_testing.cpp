/*
 * Lets tests pull stereo frames from the shared mixer and look up music modules and sound clips by
 * number.
 */
#include "runtime/testing/sound_testing.h"

#include "runtime/sound/mixer.h"
#include "runtime/sound/music_module_table.h"
#include "runtime/sound/sound_clip_table.h"

std::vector<int16_t> PullMixedSamples(int frames) {
  // Two samples per frame, left then right, filled in place by the mixer.
  std::vector<int16_t> samples(static_cast<size_t>(frames) * 2);
  SharedMixer().Mix(samples.data(), frames);
  return samples;
}

int PlayingModuleVolume(int module) {
  MusicModule* entry = MusicModuleTable().Find(module);
  return entry ? SharedMixer().ModuleVolume(entry->module) : -1;
}

SoundClipShape ShapeOfSoundClip(int sound) {
  SoundClip* clip = SoundClipTable().Find(sound);
  // A missing clip gives the all-zero shape.
  if (!clip) return {};
  return {clip->pcm.channels, clip->pcm.rate, static_cast<int>(clip->pcm.Frames())};
}
