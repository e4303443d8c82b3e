// A WAVE sound file, loaded as a sound clip with only the WAVE reader enabled.
#include "fuzz_support.h"
#include "runtime/sound/sound_clips.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  LoadSoundClip(1, PutFuzzFile("sound.wav", FuzzBytes(data, size)));
  FreeSoundClip(1);
  return 0;
}
