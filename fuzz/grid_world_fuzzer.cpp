// The grid editor's world file, over a map of 100 x 60 cells.
#include "state/engine_state.h"
#include "fuzz_support.h"
#include "world/world_file_format.h"
#include "world/world_files.h"
#include "world_fuzzing.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  PrepareWorldForFuzzing();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  engine.config.mapCellsX = 99;
  engine.config.mapCellsY = 59;
  PutFuzzFile(kGridWorldFile, FuzzBytes(data, size));
  LoadGridWorld();
  RestorePreparedWorld();
  return 0;
}
