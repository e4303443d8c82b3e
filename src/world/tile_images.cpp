// Loads the image of every tile type named in the graphics list and makes its palette quad.
#include <cstdio>
#include <string>
#include <vector>

#include "runtime/base/services.h"
#include "runtime/base/text.h"
#include "runtime/base/text_file.h"
#include "runtime/draw/quads.h"
#include "runtime/process/program_end.h"
#include "runtime/screen/images.h"
#include "state/engine_state.h"
#include "world/data_request_screen.h"
#include "world/tile_catalogue.h"

namespace {

constexpr int kTextureImageMode = 5;
// With it, a picture that carries an alpha channel keeps it and is not keyed.
constexpr int kKeepAlphaMode = 8;
constexpr int kTileRecordLines = 9;
constexpr int kTileImageNameLine = 2;   // from 0

// Opens the graphics list as file 0; while it cannot be opened the player is asked to
// provide the game data (L tries again) or to quit.
void OpenGraphicsList() {
  while (!OpenTextForRead(0, engine.tileFile)) {
    if (!AskToRetryGameData()) EndProgram();
  }
}

std::vector<std::string>& PicturePaths() {
  static std::vector<std::string> paths;
  return paths;
}

}  // namespace

std::string TypePicturePath(int type) {
  const std::vector<std::string>& paths = PicturePaths();
  return type >= 0 && type < static_cast<int>(paths.size()) ? paths[type] : std::string();
}

int TileImageMode() {
  return engine.pictureAlpha != 0 ? kTextureImageMode | kKeepAlphaMode : kTextureImageMode;
}

void LoadTileImages() {
  EngineState& e = engine;
  OpenGraphicsList();
  const int white = PackColour(255, 255, 255);
  const int mode = TileImageMode();
  int image = 0;
  PicturePaths().clear();
  while (!AtEndOfFile(0) && image < e.selectedType &&
         image < static_cast<int>(e.typeQuad.size())) {
    std::string record[kTileRecordLines];
    for (std::string& line : record) line = ReadTextLine(0);
    const std::string& name = record[kTileImageNameLine];
    // A record that names no image, or one that does not load, gives no type its image:
    // the images after it move down one type number.
    if (name.empty()) continue;
    if (name.size() > kLongestNameOrNumber) {
      std::fprintf(stderr, "orbix: %s: a picture name longer than 4 KiB; record skipped\n",
                   e.tileFile.c_str());
      continue;
    }
    const std::string path = e.gfxPath + name + e.gfxCodec;
    if (!LoadImageSurface(image, path, mode)) continue;
    PicturePaths().push_back(path);
    SetKeyColour(image, white);
    e.typeQuad[image] = MakeQuad(-1, image);
    e.typeWidth[image] = static_cast<float>(ImageSurfaceWidth(image));
    e.typeHeight[image] = static_cast<float>(ImageSurfaceHeight(image));
    e.paletteLast = image;
    image += 1;
  }
  CloseTextFile(0);
}
