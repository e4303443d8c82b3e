// Any sound file, loaded as a sound clip with every sound decoder enabled as the engine
// enables them: WAV in every encoding, Ogg Vorbis and Opus, FLAC and whatever else
// libsndfile reads.
#include "fuzz_support.h"
#include "runtime/sound/sound_clips.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  EnableOggSoundDecoder();
  EnableSoundFileDecoder();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  LoadSoundClip(1, PutFuzzFile("sound.snd", FuzzBytes(data, size)));
  FreeSoundClip(1);
  return 0;
}
