#pragma once
// A small tile catalogue for loading and saving worlds: kTypes active, opaque types with
// 10 + t hit points, of which 0 to kTypesWithImages - 1 have grey square images with palette
// quads and the last (like "POINTER") has none. The world tests and the world fuzzers share it.
#include <memory>

#include "runtime/draw/quads.h"
#include "runtime/screen/image_store.h"
#include "state/engine_state.h"

namespace small_catalogue {

inline constexpr int kTypes = 6;
inline constexpr int kTypesWithImages = 5;
inline constexpr int kImageSide = 8;

inline void Make() {
  engine.tileTypes.assign(kTypes, TileType{});
  engine.typeQuad.assign(kTypes + 1, 0);
  engine.typeWidth.assign(kTypes + 1, 0);
  engine.typeHeight.assign(kTypes + 1, 0);
  for (int t = 0; t < kTypes; ++t) {
    engine.tileTypes[t].active = 1;
    engine.tileTypes[t].transparency = 255;
    engine.tileTypes[t].hp = 10 + t;
  }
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

}  // namespace small_catalogue
