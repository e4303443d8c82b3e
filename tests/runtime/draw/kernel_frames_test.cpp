// Whole scenes through the rasterizer with each instruction set, against the plain C++ set.
#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <vector>

#include "runtime/draw/frame_fixture.h"
#include "runtime/draw/kernel_inputs.h"
#include "runtime/draw/quads.h"
#include "runtime/draw/span_kernels.h"

namespace {

using kernel_inputs::FasterKernels;
using kernel_inputs::RandomTexel;

class KernelFrames : public FrameTest {
 protected:
  // Random quads through the whole rasterizer: scaled, mirrored and turned, reaching off
  // every side of a frame of odd width, with both filters and every blend code.
  static std::vector<uint32_t> DrawRandomQuads(const SpanKernels* kernels,
                                               const std::vector<int>& quads);
};

std::vector<uint32_t> KernelFrames::DrawRandomQuads(const SpanKernels* kernels,
                                                    const std::vector<int>& quads) {
  UseSpanKernels(kernels);
  SizeFrame(61, 47);
  std::mt19937 random(17);
  auto uniform = [&](int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(random); };
  for (int i = 0; i < 400; ++i) {
    const int quad = quads[uniform(0, static_cast<int>(quads.size()) - 1)];
    int width = uniform(1, 50), height = uniform(1, 50);
    if (uniform(0, 3) == 0) width = -width;
    if (uniform(0, 3) == 0) height = -height;
    ResizeQuad(quad, width, height);
    TurnQuad(quad, uniform(0, 2) == 0 ? uniform(0, 359) : 0, 0);
    SetQuadBlend(uniform(1, 13), uniform(1, 13));
    SetQuadFiltering(uniform(0, 1));
    const int alphas[] = {0, 255, uniform(1, 254)};
    DrawQuad(quad, uniform(-40, 80), uniform(-40, 70), alphas[uniform(0, 2)]);
  }
  SetQuadFiltering(0);
  UseSpanKernels(nullptr);
  const Framebuffer& frame = BackBuffer();
  return std::vector<uint32_t>(frame.pixels.begin(), frame.pixels.end());
}

TEST_F(KernelFrames, RandomQuadsDrawTheReferencePixels) {
  std::mt19937 random(19);
  std::vector<int> quads;
  for (int k = 0; k < 8; ++k) {
    const bool alpha = k % 2 == 1;
    const int width = 1 + static_cast<int>(random() % 17),
              height = 1 + static_cast<int>(random() % 13);
    std::vector<uint32_t> texels(static_cast<size_t>(width) * height);
    for (uint32_t& t : texels)
      t = alpha ? RandomTexel(random)
                : (random() % 5 == 0 ? 0u : 0xFF000000u) | (random() & 0xFFFFFF);
    quads.push_back(MakeQuad(-1, MakeImage(width, height, texels, alpha)));
  }
  const std::vector<uint32_t> expected = DrawRandomQuads(&ScalarSpanKernels(), quads);
  // The scene covers most of the frame, or the comparison would prove little.
  EXPECT_GT(
      std::count_if(expected.begin(), expected.end(), [](uint32_t p) { return p != kBackdrop; }),
      static_cast<long>(expected.size() * 3 / 4));
  for (const SpanKernels* kernels : FasterKernels()) {
    const std::vector<uint32_t> drawn = DrawRandomQuads(kernels, quads);
    int differing = 0;
    for (size_t i = 0; i < drawn.size(); ++i) differing += drawn[i] != expected[i];
    EXPECT_EQ(differing, 0) << kernels->name;
  }
}

}  // namespace
