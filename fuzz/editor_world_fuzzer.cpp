// The editor's world file, loaded as F6 loads it.
#include "fuzz_support.h"
#include "world/world_file_format.h"
#include "world/world_files.h"
#include "world_fuzzing.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  PrepareWorldForFuzzing();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  PutFuzzFile(kEditorWorldFile, FuzzBytes(data, size));
  LoadDevWorld();
  RestorePreparedWorld();
  return 0;
}
