#include "world_fuzzing.h"

#include "state/engine_state.h"
#include "fuzz_support.h"
#include "world/object_table.h"
#include "world/world_files.h"
#include "world/small_catalogue.h"

namespace {

EngineState& Prepared() {
  static EngineState prepared;
  return prepared;
}

// The world tests' catalogue, with an id, scrolling and layer scroll on some types so that
// those paths of the reader run too.
void MakeCatalogue() {
  small_catalogue::Make();
  engine.tileTypes[1].id = 13;
  engine.tileTypes[2].globalScrollH = 3.5f;
  engine.tileTypes[2].globalScrollV = -1.0f;
  engine.tileTypes[3].useLayerScroll = 1;
  engine.tileTypes[4].id = 40;
}

}  // namespace

void PrepareWorldForFuzzing() {
  ResetEngineForFuzzing();
  engine.config.resBaseW = 1280;
  engine.config.resBaseH = 800;
  engine.config.screenWidth = 1280;
  engine.config.screenHeight = 800;
  engine.config.developePath = FuzzScratchPath();
  engine.config.gameBasePath = FuzzScratchPath() + "LEVEL";
  engine.config.levelFileExtension = ".dll";
  engine.config.worldObjects = 63;
  ResetObjectTable();
  MakeCatalogue();
  // The HUD font is loaded by the first load only and is no part of the file: counting it as
  // loaded keeps every input's load alike (and fontconfig's lifelong cache out of the leak
  // reports).
  engine.world.hudFontLoaded = true;
  Prepared() = engine;
}

void RestorePreparedWorld() {
  ClearWorld();
  engine = Prepared();
}
