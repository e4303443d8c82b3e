#pragma once
// One draw of a quad, everything fixed at the time DrawQuad was called, so it can be
// rasterised then or later (a batch is rasterised at its end).
#include <cstddef>
#include <cstdint>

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

// Some rows of a frame `width` pixels wide, row `firstRow` at `pixels` and the others after
// it: the frame itself, or a band of it drawn in working memory of its own.
struct FrameRows {
  uint32_t* pixels;
  int width;
  int firstRow;
  uint32_t* Row(int y) const {
    return pixels + static_cast<ptrdiff_t>(y - firstRow) * static_cast<ptrdiff_t>(width);
  }
};

// RasterizeQuad into such rows; [rowBegin, rowEnd) must lie among them.
void RasterizeQuadRows(const QuadDraw& draw, const FrameRows& frame, int rowBegin, int rowEnd);

// True when the draw sets every pixel of frame rows [rowBegin, rowEnd) of a frame `width`
// wide whatever they held before: an unturned copy over all of them whose texels there are
// none of them keyed. (It may say false of a draw that does.)
bool ReplacesRows(const QuadDraw& draw, int width, int rowBegin, int rowEnd);
