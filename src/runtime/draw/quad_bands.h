#pragma once
// Rasterising a recorded batch of draws with both cores.
#include <cstddef>

#include "runtime/draw/quad_draw.h"

// Rasterises the draws over the whole frame. The frame is cut into horizontal bands that
// the calling thread and one persistent helper thread take in turn; inside each band the
// draws keep their order, so the result is the same as drawing them one after another.
void RasterizeInBands(const QuadDraw* draws, size_t count, Framebuffer& frame);
