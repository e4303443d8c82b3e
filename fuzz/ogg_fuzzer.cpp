// An Ogg Vorbis sound file, loaded as a sound clip with the Ogg decoder enabled as the
// engine enables it.
#include "fuzz_support.h"
#include "runtime/sound/sound_clips.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  EnableOggSoundDecoder();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  LoadSoundClip(1, PutFuzzFile("sound.ogg", FuzzBytes(data, size)));
  FreeSoundClip(1);
  return 0;
}
