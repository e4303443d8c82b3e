#pragma once
// The frame being built: 32-bit pixels 0x00RRGGBB, the size of the screen. All drawing
// (quads, text, boxes, fills) goes here; PresentFrame copies it to the window.
#include <cstdint>
#include <vector>

struct Framebuffer {
  int width = 0;
  int height = 0;
  std::vector<uint32_t> pixels;   // width x height, row after row
};

// Opening a display sizes it; tests without a display may size it directly.
Framebuffer& BackBuffer();
// The configured colour depth (15, 16, 24 or 32) that key colours are compared in.
int ScreenColourDepth();
// A colour value (red in bits 0-7, as PackColour builds it) as a framebuffer pixel.
uint32_t PixelFromColour(int colour);
