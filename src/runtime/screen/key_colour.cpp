/*
 * Builds colour-key masks. The key and each texel are reduced to the screen depth and compared;
 * matching texels get alpha 0 and all others 0xFF.
 */
#include "runtime/screen/key_colour.h"

#include "runtime/screen/framebuffer.h"

uint32_t ReduceToDepth(uint32_t rgb, int depth) {
  switch (depth) {
    case 15: return rgb & 0xF8F8F8;
    case 16: return rgb & 0xF8FCF8;
    default: return rgb & 0xFFFFFF;
  }
}

void ApplyKeyMask(Image& image, int depth) {
  const uint32_t key = ReduceToDepth(PixelFromColour(static_cast<int>(image.keyColour)), depth);
  for (uint32_t& texel : image.pixels) {
    uint32_t rgb = texel & 0xFFFFFF;
    // The texel's old alpha is cleared first, so an earlier mask is replaced rather than combined.
    texel = ReduceToDepth(rgb, depth) == key ? rgb : rgb | 0xFF000000u;
  }
}
