// A level world file, loaded as the game loads a level.
#include "fuzz_support.h"
#include "world/world_files.h"
#include "world_fuzzing.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  PrepareWorldForFuzzing();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  LoadLevelWorld(PutFuzzFile("LEVEL1.dll", FuzzBytes(data, size)));
  RestorePreparedWorld();
  return 0;
}
