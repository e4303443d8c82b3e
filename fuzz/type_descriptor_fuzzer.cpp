// One type descriptor.
#include "state/engine_state.h"
#include "fuzz_support.h"
#include "world/tile_catalogue.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  // Each input starts from the start-up values, so a descriptor read before cannot leave fields
  // behind.
  ResetEngineForFuzzing();
  engine.config.descriptorPath = FuzzScratchPath() + "TYPES/";
  engine.paths.typeName = "FUZZ";
  // Named as typeName with the .dll ending, in the descriptor directory set above.
  PutFuzzFile("TYPES/FUZZ.dll", FuzzBytes(data, size));
  LoadTypeDescriptor(0);
  return 0;
}
