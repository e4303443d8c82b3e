#include "runtime/draw/texel_sampling.h"

uint32_t FilterTexel(const Image& image, int64_t sPosition, int64_t tPosition) {
  const int64_t s0 = FloorDivide(sPosition, 256);
  const int64_t t0 = FloorDivide(tPosition, 256);
  const uint32_t fx = static_cast<uint32_t>(sPosition - s0 * 256);
  const uint32_t fy = static_cast<uint32_t>(tPosition - t0 * 256);
  const int left = ClampIndex(s0, image.width), right = ClampIndex(s0 + 1, image.width);
  const uint32_t* top = &image.pixels[static_cast<size_t>(ClampIndex(t0, image.height)) * image.width];
  const uint32_t* bottom = &image.pixels[static_cast<size_t>(ClampIndex(t0 + 1, image.height)) * image.width];
  return FilterFour(top[left], top[right], bottom[left], bottom[right], fx, fy, image.alphaChannel);
}

uint32_t FilterFourSlow(uint32_t a, uint32_t b, uint32_t c, uint32_t d, uint32_t fx, uint32_t fy,
                        bool alphaChannel) {
  const uint32_t texels[4] = {a, b, c, d};
  const uint64_t weights[4] = {uint64_t{256 - fx} * (256 - fy), uint64_t{fx} * (256 - fy),
                               uint64_t{256 - fx} * fy, uint64_t{fx} * fy};
  uint64_t alphaSum = 0, red = 0, green = 0, blue = 0;
  for (int i = 0; i < 4; ++i) {
    const uint32_t texel = texels[i];
    const uint64_t w = weights[i] * (texel >> 24);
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
  if (!alphaChannel) alpha = alpha >= 128 ? 0xFF : 0;
  return alpha << 24 | colour;
}
