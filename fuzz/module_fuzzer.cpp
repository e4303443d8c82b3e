// A tracker module, loaded as level music and played for a moment through the mixer.
#include "fuzz_support.h"
#include "runtime/sound/music_modules.h"
#include "runtime/testing/sound_testing.h"

namespace {

// About a tenth of a second: every row and instrument effect the song starts with.
constexpr int kFramesPlayed = 4096;

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  InitMusicPlayer();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (LoadMusicModule(1, PutFuzzFile("music.mod", FuzzBytes(data, size)))) {
    StartMusicModule(1);
    PullMixedSamples(kFramesPlayed);
  }
  FreeMusicModule(1);
  return 0;
}
