#pragma once
// The quad record as the rasterizer and the tests see it.
#include <array>
#include <cstdint>

// One corner of a quad: position in pixels (relative to the quad's origin while stored,
// on screen once drawn) and texture coordinates from 0 to 1.
struct QuadVertex {
  float x = 0;
  float y = 0;
  float u = 0;
  float v = 0;
};

// Corners in strip order: 0 top-left (u,v 0,0), 1 top-right, 2 bottom-left, 3 bottom-right
// while unturned; the strip is drawn as triangles (0,1,2) and (2,1,3).
using QuadCorners = std::array<QuadVertex, 4>;

struct Quad {
  int image = 0;              // number or handle of the image it was made from (shared)
  int mode = 0;               // the image's load flags when the quad was made
  bool alphaChannel = false;  // texel alpha blends; otherwise the image is colour-keyed
  int16_t width = 0;          // displayed size in pixels
  int16_t height = 0;
  int16_t angle = 0;  // stored turn in degrees
  QuadCorners corners;
};

// The quad behind a number or handle, or nullptr.
Quad* FindQuad(int quad);
