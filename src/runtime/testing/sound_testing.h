#pragma once
// Test hooks of the sound family.
#include <cstdint>
#include <vector>

// The next frames of the shared mixer, as the audio output would get them: left and right
// samples interleaved. Meant for use while no output runs (after CloseSoundOutput), so the
// test is the only one pulling.
std::vector<int16_t> PullMixedSamples(int frames);

// The volume (0 to 64) the player gives the module while it plays; -1 when it does not play
// or does not exist.
int PlayingModuleVolume(int module);

// How a loaded clip's samples are kept; all zero when there is no such clip.
struct SoundClipShape {
  int channels = 0;
  int rate = 0;
  int frames = 0;
};
SoundClipShape ShapeOfSoundClip(int sound);
