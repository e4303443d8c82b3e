#pragma once
// Loaded images as the quad rasterizer reads them.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "runtime/screen/texel_buffer.h"

struct Image {
  int width = 0;
  int height = 0;
  int mode = 0;               // load mode flags (4 texture, 8 alpha channel kept)
  bool alphaChannel = false;  // mode bit 8 honoured: texel alpha blends
  uint32_t keyColour = 0;     // PackColour layout (red in bits 0-7)
  // 0xAARRGGBB. With alphaChannel, AA is the picture's alpha; otherwise AA is 0 for texels
  // equal to the key colour (after conversion to the screen depth) and 0xFF for all others,
  // so the rasterizer skips keyed texels without comparing colours per pixel.
  TexelBuffer pixels;
  // Which picture the texels came from, so that images of one picture share them
  // (PictureIdentity); empty for images made in memory.
  std::string source;
};

// Enters a decoded image under a caller number or -1, as LoadImageSurface does once a
// picture is decoded (tests use it to make images without files). Returns the handle for
// -1, non-zero for a number, 0 on failure.
int StoreImage(int image, std::unique_ptr<Image> picture);
// The image behind a number or handle, or nullptr. Valid until that image is replaced.
Image* FindImage(int image);
