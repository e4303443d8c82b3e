// Loads the image of every tile type named in the graphics list and makes its palette quad.
#include <algorithm>
#include <cstdint>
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
#include "world/graphics_list.h"
#include "world/picture_verdict.h"
#include "world/tile_catalogue.h"

namespace {

constexpr int kTextureImageMode = 5;
// With it, a picture that carries an alpha channel keeps it and is not keyed.
constexpr int kKeepAlphaMode = 8;
// The stand-in for a picture that cannot be read: a square, red and white, crossed, that no
// maker takes for their own picture.
constexpr int kPlaceholderSide = 32;

void MakePlaceholderImage(int image) {
  std::vector<uint32_t> argb(kPlaceholderSide * kPlaceholderSide);
  for (int y = 0; y < kPlaceholderSide; ++y) {
    for (int x = 0; x < kPlaceholderSide; ++x) {
      const bool edge = x < 2 || y < 2 || x >= kPlaceholderSide - 2 || y >= kPlaceholderSide - 2;
      const bool cross = x == y || x + 1 == y || x == kPlaceholderSide - 1 - y ||
                         x + 1 == kPlaceholderSide - 1 - y;
      argb[y * kPlaceholderSide + x] = edge || cross ? 0xFFE00020u : 0xFFFFE0E0u;
    }
  }
  MakeImageFromPixels(image, kPlaceholderSide, kPlaceholderSide, std::move(argb));
}

// Opens the graphics list; while it cannot be opened the player is asked to provide the
// game data (L tries again) or to quit.
TextFile OpenGraphicsList() {
  for (;;) {
    if (TextFile file = TextFile::OpenForRead(engine.config.tileFile)) return file;
    if (!AskToRetryGameData()) EndProgram();
  }
}

std::vector<std::string>& PicturePaths() {
  static std::vector<std::string> paths;
  return paths;
}

// What the last LoadTileImages of this engine record gave.
struct LoadedPictures {
  bool loaded = false;
  int pictured = 0;
};

LoadedPictures& Loaded() { return engine.caches.Get<LoadedPictures>(); }

}  // namespace

bool TilePicturesLoaded() { return Loaded().loaded; }
int TypesGivenPictures() { return Loaded().pictured; }

std::string TypePicturePath(int type) {
  const std::vector<std::string>& paths = PicturePaths();
  return type >= 0 && type < static_cast<int>(paths.size()) ? paths[type] : std::string();
}

int TileImageMode() {
  return engine.config.pictureAlpha != 0 ? kTextureImageMode | kKeepAlphaMode : kTextureImageMode;
}

void LoadTileImages() {
  EngineState& e = engine;
  TextFile file = OpenGraphicsList();
  const int white = PackColour(255, 255, 255);
  const int mode = TileImageMode();
  PicturePaths().clear();
  const int takers = std::min(e.editor.selectedType, static_cast<int>(e.typeQuad.size()));
  // A picture that cannot be read keeps its place with a stand-in, so that no other type
  // changes picture; the stand-in's path is kept so that the picture, once there, is watched.
  const int pictured = WalkGraphicsList(file, takers, [&](int image, int, const std::string& path) {
    std::string why;
    if (!LoadImageSurface(image, path, mode)) {
      why = WhyPictureFails(path);
      if (why.empty()) why = "the pictures loaded before it fill the memory allowed for pictures";
      MakePlaceholderImage(image);
    }
    PicturePaths().push_back(path);
    SetKeyColour(image, white);
    e.typeQuad[image] = MakeQuad(-1, image);
    e.typeWidth[image] = static_cast<float>(ImageSurfaceWidth(image));
    e.typeHeight[image] = static_cast<float>(ImageSurfaceHeight(image));
    e.editor.paletteLast = image;
    return why;
  });
  file.Close();
  Loaded() = LoadedPictures{true, pictured};
  ReportTypesWithoutPicture(pictured, takers, TileTypeNames());
}
