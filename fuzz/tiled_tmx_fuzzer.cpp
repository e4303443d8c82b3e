// A Tiled map in TMX (XML), read and made into a world as --import-tiled does.
#include "tiled_fuzzing.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  ImportFuzzedMap(data, size, false);
  return 0;
}
