#include "runtime/draw/texel_sampling.h"

uint32_t FilterTexel(const Image& image, int64_t sPosition, int64_t tPosition) {
  const int64_t s0 = FloorDivide(sPosition, 256);
  const int64_t t0 = FloorDivide(tPosition, 256);
  const uint64_t fx = static_cast<uint64_t>(sPosition - s0 * 256);
  const uint64_t fy = static_cast<uint64_t>(tPosition - t0 * 256);
  const int columns[2] = {ClampIndex(s0, image.width), ClampIndex(s0 + 1, image.width)};
  const uint32_t* rows[2] = {
      &image.pixels[static_cast<size_t>(ClampIndex(t0, image.height)) * image.width],
      &image.pixels[static_cast<size_t>(ClampIndex(t0 + 1, image.height)) * image.width]};
  const uint64_t weights[4] = {(256 - fx) * (256 - fy), fx * (256 - fy), (256 - fx) * fy, fx * fy};

  uint64_t alphaSum = 0, red = 0, green = 0, blue = 0;
  for (int i = 0; i < 4; ++i) {
    uint32_t texel = rows[i >> 1][columns[i & 1]];
    uint64_t w = weights[i] * (texel >> 24);
    alphaSum += w;
    red += w * ((texel >> 16) & 0xFF);
    green += w * ((texel >> 8) & 0xFF);
    blue += w * (texel & 0xFF);
  }
  if (alphaSum == 0) return 0;
  const uint64_t half = alphaSum / 2;
  uint32_t colour = static_cast<uint32_t>((red + half) / alphaSum) << 16 |
                    static_cast<uint32_t>((green + half) / alphaSum) << 8 |
                    static_cast<uint32_t>((blue + half) / alphaSum);
  uint32_t alpha = static_cast<uint32_t>((alphaSum + 32768) >> 16);
  if (!image.alphaChannel) alpha = alpha >= 128 ? 0xFF : 0;
  return alpha << 24 | colour;
}
