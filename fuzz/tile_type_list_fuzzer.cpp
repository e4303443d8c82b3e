// The tile type list, with a descriptor directory holding one descriptor. Names the list
// gives without a descriptor get a default one written, as at a real start; those files are
// removed after each input.
#include "state/engine_state.h"
#include "fuzz_support.h"
#include "world/tile_catalogue.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  PutFuzzFile("TYPES/SHIP.dll", std::string("worldFTileID\r\n7\r\nhp\r\n40\r\n"));
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  ResetEngineForFuzzing();
  engine.config.descriptorPath = FuzzScratchPath() + "TYPES/";
  engine.config.tileIniPath = PutFuzzFile("TILES.txt", FuzzBytes(data, size));
  ReadTileTypeList();
  RemoveFuzzFilesExcept("TYPES", {"SHIP.dll"});
  return 0;
}
