// The tile graphics list, naming pictures in a graphics directory that holds a BMP and a
// PNG tile; GFXCODEC is empty, so the list's names carry their extensions.
#include "state/engine_state.h"
#include "fuzz_support.h"
#include "runtime/draw/quads.h"
#include "runtime/screen/images.h"
#include "runtime/screen/picture_files.h"
#include "runtime/testing/screen_testing.h"
#include "world/tile_catalogue.h"

namespace {

constexpr int kTypes = 9;

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  picture_files::EnableEveryDecoder();
  OpenOffscreenScreen(64, 64, 32);
  std::vector<uint32_t> argb(16 * 8, 0xFF808080u);
  argb[0] = 0xFFFFFFFFu;
  PutFuzzFile("GFX/tile.png", picture_files::MakePng(16, 8, argb, false));
  PutFuzzFile("GFX/tile.bmp",
              picture_files::MakeBmp(2, 2, 24, {std::string(6, '\x40'), std::string(6, '\xff')}));
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  ResetEngineForFuzzing();
  engine.config.gfxPath = FuzzScratchPath() + "GFX/";
  engine.config.gfxCodec = "";
  engine.config.tileFile = PutFuzzFile("GFX.txt", FuzzBytes(data, size));
  engine.editor.selectedType = kTypes - 1;
  engine.tileTypes.assign(kTypes, TileType{});
  engine.typeQuad.assign(kTypes + 1, 0);
  engine.typeWidth.assign(kTypes + 1, 0.0f);
  engine.typeHeight.assign(kTypes + 1, 0.0f);
  LoadTileImages();
  for (int quad : engine.typeQuad)
    if (quad) FreeQuad(quad);
  return 0;
}
