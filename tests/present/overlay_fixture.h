#pragma once
#include <gtest/gtest.h>

#include <cstdint>
#include <memory>

#include "runtime/draw/quads.h"
#include "runtime/screen/framebuffer.h"
#include "runtime/screen/image_store.h"
#include "state/engine_state.h"

// Overlays drawn into a cleared off-screen frame of the given size, with the engine at its
// start values and a player object with 25 of 25 hit points.
class OverlayTest : public ::testing::Test {
 protected:
  void SetUp() override { UseScreen(1280, 800); }

  static void UseScreen(int width, int height) {
    Framebuffer& frame = BackBuffer();
    frame.width = width;
    frame.height = height;
    frame.pixels.assign(static_cast<size_t>(width) * height, 0);
    engine = EngineState{};
    SetStartValues();
    engine.config.screenWidth = static_cast<float>(width);
    engine.config.screenHeight = static_cast<float>(height);
    engine.screen.screenPixelWidth = width;
    engine.screen.screenPixelHeight = height;
    engine.screen.displayPixelWidth = width;
    engine.screen.desktopScaleX = engine.screen.desktopScaleY = 1.0f;
    engine.world.playAreaRight = static_cast<float>(width);
    engine.world.playAreaBottom = static_cast<float>(height);
    engine.flow.loadedLevel = 1;
    engine.flow.currentLevel = 1;
    engine.world.lastObject = 0;
    engine.objects[0].type = 2;
    engine.objects[0].hp = 25;
    engine.typeTemplates[2].hp = 25;
  }

  static uint32_t Pixel(int x, int y) {
    const Framebuffer& frame = BackBuffer();
    return frame.pixels[static_cast<size_t>(y) * frame.width + x];
  }

  // Whether any pixel of the rectangle has the colour (0x00RRGGBB).
  static bool AnyPixel(int x0, int y0, int x1, int y1, uint32_t colour) {
    const Framebuffer& frame = BackBuffer();
    for (int y = std::max(y0, 0); y < std::min(y1, frame.height); ++y)
      for (int x = std::max(x0, 0); x < std::min(x1, frame.width); ++x)
        if (Pixel(x, y) == colour) return true;
    return false;
  }

  // A texture quad of a plain colour.
  static int SolidQuad(int width, int height, uint32_t argb) {
    auto image = std::make_unique<Image>();
    image->width = width;
    image->height = height;
    image->mode = 5;
    image->pixels.assign(static_cast<size_t>(width) * height, argb);
    return MakeQuad(-1, StoreImage(-1, std::move(image)));
  }
};
