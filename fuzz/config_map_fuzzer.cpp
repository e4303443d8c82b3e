// The map settings file.
#include "config/map_settings.h"
#include "state/engine_state.h"
#include "fuzz_support.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  // The reset runs first, so state left by the previous input cannot carry into this reading.
  ResetEngineForFuzzing();
  engine.config.mapIniPath = PutFuzzFile("map.txt", FuzzBytes(data, size));
  ReadMapSettings();
  return 0;
}
