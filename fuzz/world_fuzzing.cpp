#include "world_fuzzing.h"

#include <memory>

#include "state/engine_state.h"
#include "fuzz_support.h"
#include "runtime/draw/quads.h"
#include "runtime/screen/image_store.h"
#include "world/object_table.h"
#include "world/world_files.h"

namespace {

constexpr int kTypes = 6;
constexpr int kTypesWithImages = 5;
constexpr int kImageSide = 8;

EngineState& Prepared() {
  static EngineState prepared;
  return prepared;
}

void MakeCatalogue() {
  engine.tileTypes.assign(kTypes, TileType{});
  engine.typeQuad.assign(kTypes + 1, 0);
  engine.typeWidth.assign(kTypes + 1, 0);
  engine.typeHeight.assign(kTypes + 1, 0);
  for (int t = 0; t < kTypes; ++t) {
    engine.tileTypes[t].active = 1;
    engine.tileTypes[t].transparency = 255;
    engine.tileTypes[t].hp = 10 + t;
  }
  engine.tileTypes[1].id = 13;
  engine.tileTypes[2].globalScrollH = 3.5f;
  engine.tileTypes[2].globalScrollV = -1.0f;
  engine.tileTypes[3].useLayerScroll = 1;
  engine.tileTypes[4].id = 40;
  for (int t = 0; t < kTypesWithImages; ++t) {
    auto image = std::make_unique<Image>();
    image->width = image->height = kImageSide;
    image->mode = 5;
    image->pixels.assign(kImageSide * kImageSide, 0xFF808080u);
    StoreImage(t, std::move(image));
    engine.typeQuad[t] = MakeQuad(-1, t);
    engine.typeWidth[t] = engine.typeHeight[t] = kImageSide;
  }
}

}  // namespace

void PrepareWorldForFuzzing() {
  ResetEngineForFuzzing();
  engine.resBaseW = 1280;
  engine.resBaseH = 800;
  engine.screenWidth = 1280;
  engine.screenHeight = 800;
  engine.developePath = FuzzScratchPath();
  engine.gameBasePath = FuzzScratchPath() + "LEVEL";
  engine.levelFileExtension = ".dll";
  engine.worldObjects = 63;
  ResetObjectTable();
  MakeCatalogue();
  // The HUD font is loaded by the first load only and is no part of the file: counting it as
  // loaded keeps every input's load alike (and fontconfig's lifelong cache out of the leak
  // reports).
  engine.hudFontLoaded = 1;
  Prepared() = engine;
}

void RestorePreparedWorld() {
  ClearWorld();
  engine = Prepared();
}
