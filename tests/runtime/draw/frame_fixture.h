#pragma once
// A small off-screen frame and images made in memory, for tests that check drawn pixels.
#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <vector>

#include "runtime/draw/drawing2d.h"
#include "runtime/draw/quads.h"
#include "runtime/screen/framebuffer.h"
#include "runtime/screen/image_store.h"

class FrameTest : public ::testing::Test {
 protected:
  static constexpr uint32_t kBackdrop = 0x102030;

  void SetUp() override {
    InitQuadSystem();
    InitDrawing2D();
    SizeFrame(32, 24);
  }
  void TearDown() override {
    EndQuadBatch();
    EndDrawing();
    FreeAllQuads();
  }

  static void SizeFrame(int width, int height, uint32_t fill = kBackdrop) {
    Framebuffer& frame = BackBuffer();
    frame.width = width;
    frame.height = height;
    frame.pixels.assign(static_cast<size_t>(width) * height, fill);
  }
  static uint32_t Pixel(int x, int y) {
    const Framebuffer& frame = BackBuffer();
    return frame.pixels[static_cast<size_t>(y) * frame.width + x];
  }
  static int CountPixels(uint32_t colour) {
    int count = 0;
    for (uint32_t p : BackBuffer().pixels) count += p == colour;
    return count;
  }

  // An image from 0xAARRGGBB texels, row after row. Keyed images use AA 0 for keyed
  // texels and 0xFF elsewhere; alpha images carry their alpha.
  static std::unique_ptr<Image> NewImage(int width, int height, std::vector<uint32_t> texels,
                                         bool alpha = false) {
    auto image = std::make_unique<Image>();
    image->width = width;
    image->height = height;
    image->mode = alpha ? 5 | 8 : 5;
    image->alphaChannel = alpha;
    image->pixels = std::move(texels);
    return image;
  }
  static int MakeImage(int width, int height, std::vector<uint32_t> texels, bool alpha = false) {
    return StoreImage(-1, NewImage(width, height, std::move(texels), alpha));
  }
  // An image whose texel (x, y) is 0xFF000000 | (x << 8) | y, so a pixel names its texel.
  static int MakeNumberedImage(int width, int height) {
    std::vector<uint32_t> texels;
    for (int y = 0; y < height; ++y)
      for (int x = 0; x < width; ++x) texels.push_back(NumberedTexel(x, y));
    return MakeImage(width, height, texels);
  }
  static uint32_t NumberedTexel(int x, int y) { return 0xFF000000u | (x << 8) | y; }
  static uint32_t NumberedPixel(int x, int y) { return NumberedTexel(x, y) & 0xFFFFFF; }
};
