#include "runtime/draw/quad_bands.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "runtime/draw/frame_fixture.h"
#include "runtime/draw/quads.h"

namespace {

// What the watcher saw of the last batch: its draws and the frame before them.
std::vector<QuadDraw> seenDraws;
std::vector<uint32_t> seenBefore;

void KeepBatch(const QuadDraw* draws, size_t count, const Framebuffer& frame) {
  seenDraws.assign(draws, draws + count);
  seenBefore.assign(frame.pixels.begin(), frame.pixels.end());
}

class BandThreadChoice : public FrameTest {
 protected:
  // In a process of its own (the choice holds from the first large batch on): the chosen
  // number of threads draws a batch large enough to be shared, the same pixels as one draw
  // after another over the whole frame.
  static void DrawLargeBatchWith(int threads);
};

void BandThreadChoice::DrawLargeBatchWith(int threads) {
  UseBandThreads(threads);
  SizeFrame(640, 480);
  WatchBandBatches(KeepBatch);
  BeginQuadBatch();
  for (int i = 0; i < 6; ++i) {
    const int quad = MakeQuad(-1, MakeNumberedImage(16, 16));
    ResizeQuad(quad, 400, 300);
    TurnQuad(quad, 4000 * i, 0);
    DrawQuadFull(quad, 20 * i, 15 * i);
  }
  EndQuadBatch();
  WatchBandBatches(nullptr);
  if (seenDraws.empty()) std::exit(2);
  Framebuffer oneByOne;
  oneByOne.width = 640;
  oneByOne.height = 480;
  oneByOne.pixels.assign(seenBefore.size(), 0);
  std::copy(seenBefore.begin(), seenBefore.end(), oneByOne.pixels.begin());
  for (const QuadDraw& draw : seenDraws) RasterizeQuad(draw, oneByOne, 0, oneByOne.height);
  std::fprintf(stderr, "threads %d\n", BandThreads());
  const FramePixels& banded = BackBuffer().pixels;
  std::exit(std::equal(banded.begin(), banded.end(), oneByOne.pixels.begin()) ? 0 : 1);
}

TEST_F(BandThreadChoice, TheThreadsChosenAtRunTimeDrawWhatOneThreadDraws) {
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  for (int threads : {1, 3}) {
    EXPECT_EXIT(DrawLargeBatchWith(threads), ::testing::ExitedWithCode(0),
                "threads " + std::to_string(threads) + "\n")
        << threads;
  }
}

}  // namespace
