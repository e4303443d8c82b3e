#pragma once
// Tile pictures for the catalogue tests, and the screen they load on.
#include <cstdint>
#include <string>
#include <vector>

#include "runtime/screen/picture_files.h"
#include "runtime/testing/screen_testing.h"

// A grey PNG picture whose top-left pixel is white (the tiles' key colour).
inline std::string TilePng(int width, int height) {
  std::vector<uint32_t> argb(static_cast<size_t>(width) * height, 0xFF808080u);
  argb[0] = 0xFFFFFFFFu;
  return picture_files::MakePng(width, height, argb, false);
}

// Decoders on and a 32-bit screen, as start-up leaves them before the tiles load.
inline void PrepareTileLoading() {
  picture_files::EnableEveryDecoder();
  OpenOffscreenScreen(64, 64, 32);
}
