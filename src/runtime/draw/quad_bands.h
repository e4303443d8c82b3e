#pragma once
// Rasterising a recorded batch of draws on every core.
#include <cstddef>

#include "runtime/draw/quad_draw.h"

// Rasterises the draws over the whole frame. The frame is cut into horizontal bands that
// the calling thread and a pool of persistent worker threads take in turn; inside each
// band the draws keep their order, so the result is the same as drawing them one after
// another, whatever the number of threads.
void RasterizeInBands(const QuadDraw* draws, size_t count, Framebuffer& frame);

// The threads that rasterise a large batch, the calling one included: one per hardware
// thread unless UseBandThreads chose otherwise, at least 1, and only as many as could be
// started once the first large batch has been drawn.
int BandThreads();
// Chosen at run time, before the first large batch (the host knows whether it can run
// threads at all): 1 draws every batch on the calling thread.
void UseBandThreads(int threads);

// Measuring the game's own frames: the watcher sees every batch just before it is
// rasterised (nullptr: none, the default).
using BandBatchWatcher = void (*)(const QuadDraw* draws, size_t count, const Framebuffer& frame);
void WatchBandBatches(BandBatchWatcher watcher);
