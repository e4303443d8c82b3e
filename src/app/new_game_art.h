#pragma once
// The pictures of a new game, drawn by code: each a small RGBA picture whose transparent
// pixels are white with alpha 0, so it draws the same whether the engine keys out white or
// uses the alpha channel. No opaque pixel is pure white.
#include <cstdint>
#include <string>
#include <vector>

struct ArtPicture {
  std::string file;  // name in the graphics folder, e.g. "ship.png"
  int width = 0;
  int height = 0;
  std::vector<uint32_t> argb;  // 0xAARRGGBB, top row first
};

// Every picture the new game's tile types name.
std::vector<ArtPicture> DrawNewGameArt();
