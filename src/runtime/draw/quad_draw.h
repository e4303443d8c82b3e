#pragma once
// One draw of a quad, everything fixed at the time DrawQuad was called, so it can be
// rasterised then or later (a batch is rasterised at its end).
#include "runtime/draw/blend_factors.h"
#include "runtime/draw/quad_record.h"
#include "runtime/screen/framebuffer.h"
#include "runtime/screen/image_store.h"

struct QuadDraw {
  QuadCorners corners;  // on screen, pixel centres at integer coordinates
  int imageNumber = 0;
  const Image* image = nullptr;  // non-empty; looked up again just before rasterising
  SpanBlend blend;
  bool bilinear = false;
  bool axisAligned = false;  // an unturned quad: drawn as a scaled blit
  int top = 0;               // frame rows [top, bottom) it can touch
  int bottom = 0;
  int64_t estimatedPixels = 0;  // the on-frame part of its bounding box
};

// Fills in the derived fields for a frame of the given size. False when nothing of the
// draw can land on the frame (then there is nothing to rasterise).
bool PrepareQuadDraw(QuadDraw& draw, int frameWidth, int frameHeight);

// Rasterises the part of the draw that falls on frame rows [rowBegin, rowEnd). Safe to
// call from several threads at once for disjoint rows.
void RasterizeQuad(const QuadDraw& draw, Framebuffer& frame, int rowBegin, int rowEnd);
