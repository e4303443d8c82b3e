// The paths file.
#include "config/app_config.h"
#include "state/engine_state.h"
#include "fuzz_support.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  ResetEngineForFuzzing();
  // This is set after the reset, so the reset cannot undo it before the paths file is read.
  engine.paths.appDirectory = FuzzScratchPath();
  ReadPathSettings(PutFuzzFile("paths.txt", FuzzBytes(data, size)));
  return 0;
}
