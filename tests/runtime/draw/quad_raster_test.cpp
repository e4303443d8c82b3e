#include <gtest/gtest.h>

#include <algorithm>

#include "runtime/draw/blend_codes.h"
#include "runtime/draw/frame_fixture.h"
#include "runtime/draw/blend_factors.h"
#include "runtime/draw/pixel_spans.h"
#include "runtime/draw/texel_sampling.h"
#include "runtime/draw/quads.h"

namespace {

using QuadPixels = FrameTest;

// The pixels that differ from the backdrop, as a bounding box and a count.
struct Touched {
  int count = 0, left = 1 << 30, top = 1 << 30, right = -1, bottom = -1;
};
Touched TouchedPixels(uint32_t backdrop) {
  const Framebuffer& frame = BackBuffer();
  Touched t;
  for (int y = 0; y < frame.height; ++y)
    for (int x = 0; x < frame.width; ++x)
      if (frame.pixels[static_cast<size_t>(y) * frame.width + x] != backdrop) {
        ++t.count;
        t.left = std::min(t.left, x);
        t.top = std::min(t.top, y);
        t.right = std::max(t.right, x);
        t.bottom = std::max(t.bottom, y);
      }
  return t;
}

TEST_F(QuadPixels, UnturnedQuadCoversItsRectangleWithTexelsOneToOne) {
  int quad = MakeQuad(-1, MakeNumberedImage(5, 3));
  DrawQuadFull(quad, 7, 4);
  Touched t = TouchedPixels(kBackdrop);
  EXPECT_EQ(t.count, 15);
  EXPECT_EQ(t.left, 7);
  EXPECT_EQ(t.top, 4);
  EXPECT_EQ(t.right, 11);
  EXPECT_EQ(t.bottom, 6);
  for (int y = 0; y < 3; ++y)
    for (int x = 0; x < 5; ++x)
      EXPECT_EQ(Pixel(7 + x, 4 + y), NumberedPixel(x, y)) << x << "," << y;
}

TEST_F(QuadPixels, ScaledQuadRepeatsEachTexel) {
  int quad = MakeQuad(-1, MakeNumberedImage(2, 2));
  ResizeQuad(quad, 6, 4);
  DrawQuadFull(quad, 1, 1);
  EXPECT_EQ(TouchedPixels(kBackdrop).count, 24);
  for (int y = 0; y < 4; ++y)
    for (int x = 0; x < 6; ++x) EXPECT_EQ(Pixel(1 + x, 1 + y), NumberedPixel(x / 3, y / 2));
}

TEST_F(QuadPixels, NegativeSizesMirrorThePicture) {
  int quad = MakeQuad(-1, MakeNumberedImage(4, 3));
  ResizeQuad(quad, -4, -3);
  DrawQuadFull(quad, 10, 10);
  Touched t = TouchedPixels(kBackdrop);
  EXPECT_EQ(t.count, 12);
  EXPECT_EQ(t.left, 6);
  EXPECT_EQ(t.top, 7);
  for (int y = 0; y < 3; ++y)
    for (int x = 0; x < 4; ++x) EXPECT_EQ(Pixel(6 + x, 7 + y), NumberedPixel(3 - x, 2 - y));
}

TEST_F(QuadPixels, QuarterTurnShowsTheTexelOriginAtTheTopRight) {
  int quad = MakeQuad(-1, MakeNumberedImage(8, 8));
  TurnQuad(quad, 90, 0);
  DrawQuadFull(quad, 4, 4);
  // Turned clockwise: the image's top row runs down the right-hand column and its left
  // column runs along the top, from right to left.
  EXPECT_EQ(Pixel(4 + 7, 4 + 1), NumberedPixel(1, 0));
  EXPECT_EQ(Pixel(4 + 7, 4 + 6), NumberedPixel(6, 0));
  EXPECT_EQ(Pixel(4 + 0, 4 + 6), NumberedPixel(6, 7));
  EXPECT_EQ(Pixel(4 + 0, 4 + 1), NumberedPixel(1, 7));
  Touched t = TouchedPixels(kBackdrop);
  EXPECT_GE(t.left, 4);
  EXPECT_LE(t.right, 11);
  EXPECT_GE(t.top, 4);
  EXPECT_LE(t.bottom, 11);
  EXPECT_GE(t.count, 7 * 8);
}

TEST_F(QuadPixels, TurnedQuadTrianglesNeitherOverlapNorLeaveGaps) {
  // Additive blending shows any pixel drawn twice; a uniform image shows any hole.
  SizeFrame(80, 80, 0);
  int quad = MakeQuad(-1, MakeImage(1, 1, {0xFF010101}));
  ResizeQuad(quad, 40, 40);
  for (int angle : {30, 45, 77, 200}) {
    SCOPED_TRACE(angle);
    SizeFrame(80, 80, 0);
    TurnQuad(quad, angle, 0);
    SetQuadBlend(blend_code::kOne, blend_code::kOne);
    DrawQuadFull(quad, 20, 20);
    Touched t = TouchedPixels(0);
    EXPECT_EQ(CountPixels(0x010101), t.count);
    // The middle row is one solid run.
    int y = 40, first = -1, last = -1;
    for (int x = 0; x < 80; ++x)
      if (Pixel(x, y) != 0) {
        if (first < 0) first = x;
        last = x;
      }
    for (int x = first; x <= last; ++x) EXPECT_EQ(Pixel(x, y), 0x010101u) << x;
  }
}

struct BlendCase {
  int source, destination;
  uint32_t expected;
};

// Texel 0x(200,100,50) over frame 0x(90,80,120) at alpha 64 with a keyed image.
TEST_F(QuadPixels, BlendCodesCombineSourceAndFrame) {
  const BlendCase cases[] = {
      {blend_code::kSourceAlpha, blend_code::kInverseSourceAlpha, 0x765566},
      {blend_code::kInverseSourceAlpha, blend_code::kDestinationColour, 0xB6645E},
      {blend_code::kBothInverseSourceAlpha, blend_code::kOne, 0xAC5F44},
      {blend_code::kBothSourceAlpha, blend_code::kZero, 0x765566},
      {blend_code::kDestinationColour, blend_code::kZero, 0x471F18},
      {blend_code::kOne, blend_code::kOne, 0xFFB4AA},
      {blend_code::kSourceColour, blend_code::kInverseDestinationColour, 0xD75E49},
      {blend_code::kInverseSourceColour, blend_code::kDestinationAlpha, 0x858DA0},
      {blend_code::kSourceAlphaSaturated, blend_code::kInverseDestinationAlpha, 0x000000},
      {blend_code::kZero, blend_code::kOne, 0x5A5078},
  };
  int quad = MakeQuad(-1, MakeImage(1, 1, {0xFFC86432}));
  for (const BlendCase& c : cases) {
    SCOPED_TRACE(testing::Message() << "(" << c.source << "," << c.destination << ")");
    SizeFrame(4, 4, 0x5A5078);
    SetQuadBlend(c.source, c.destination);
    DrawQuad(quad, 1, 1, 64);
    EXPECT_EQ(Pixel(1, 1), c.expected);
    EXPECT_EQ(Pixel(0, 1), 0x5A5078u);
  }
}

TEST_F(QuadPixels, OutOfRangeBlendCodesLeaveTheFactorAlone) {
  int quad = MakeQuad(-1, MakeImage(1, 1, {0xFFC86432}));
  SizeFrame(4, 4, 0x5A5078);
  SetQuadBlend(blend_code::kOne, blend_code::kOne);
  SetQuadBlend(0, 99);
  DrawQuad(quad, 1, 1, 64);
  EXPECT_EQ(Pixel(1, 1), 0xFFB4AAu);
}

TEST_F(QuadPixels, KeyedTexelsAreLeftOutAndAlphaTexelsBlend) {
  // Keyed: texel 1 carries AA 0 and is not drawn; the others take the vertex alpha only.
  int keyed = MakeQuad(-1, MakeImage(2, 1, {0xFFC86432, 0x00C86432}));
  // Alpha: texel 0 half transparent, texel 1 fully transparent.
  int alpha = MakeQuad(-1, MakeImage(2, 1, {0x80C86432, 0x00C86432}, true));
  SizeFrame(8, 2, 0x5A5078);
  DrawQuadFull(keyed, 0, 0);
  DrawQuadFull(alpha, 0, 1);
  EXPECT_EQ(Pixel(0, 0), 0xC86432u);
  EXPECT_EQ(Pixel(1, 0), 0x5A5078u);
  EXPECT_EQ(Pixel(0, 1), 0x915A55u);
  EXPECT_EQ(Pixel(1, 1), 0x5A5078u);
  // Texel alpha and vertex alpha multiply: 128 x 64 / 255 = 32.
  DrawQuad(alpha, 4, 1, 64);
  EXPECT_EQ(Pixel(4, 1), 0x68536Fu);
  // Under additive blending a transparent texel adds nothing, a half one adds half.
  SetQuadBlend(blend_code::kSourceAlpha, blend_code::kOne);
  DrawQuadFull(alpha, 6, 1);
  EXPECT_EQ(Pixel(6, 1), 0xBE8291u);
  EXPECT_EQ(Pixel(7, 1), 0x5A5078u);
}

// The shadow's pair (inverse source alpha, destination colour) and the reflection's (both
// inverse source alpha) on an alpha picture: a clear texel leaves the frame alone, an opaque
// one gives what the keyed picture gives, a half one lies between.
TEST_F(QuadPixels, ShadowAndReflectionPairsFollowThePicturesAlpha) {
  struct Case {
    int source, destination;
    uint32_t opaque;  // as BlendCodesCombineSourceAndFrame gives for the keyed picture
  };
  const Case cases[] = {
      {blend_code::kInverseSourceAlpha, blend_code::kDestinationColour, 0xB6645E},
      {blend_code::kBothInverseSourceAlpha, blend_code::kOne, 0xAC5F44},
      {blend_code::kDestinationColour, blend_code::kZero, 0x471F18},
  };
  int alpha = MakeQuad(-1, MakeImage(3, 1, {0x00000000, 0xFFC86432, 0x80C86432}, true));
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "(" << c.source << "," << c.destination << ")");
    SizeFrame(4, 1, 0x5A5078);
    SetQuadBlend(c.source, c.destination);
    DrawQuad(alpha, 0, 0, 64);
    EXPECT_EQ(Pixel(0, 0), 0x5A5078u) << "a clear texel";
    EXPECT_EQ(Pixel(1, 0), c.opaque);
    for (int shift = 0; shift <= 16; shift += 8) {
      const int frame = 0x5A5078 >> shift & 0xFF, full = static_cast<int>(c.opaque >> shift & 0xFF);
      const int half = static_cast<int>(Pixel(2, 0) >> shift & 0xFF);
      EXPECT_NEAR(half, (frame + full) / 2, 1) << "a half-clear texel, channel at bit " << shift;
    }
  }
}

TEST_F(QuadPixels, AlphaIsTakenModulo256) {
  struct {
    int alpha;
    bool drawn;
  } cases[] = {{0, false}, {256, false}, {255, true}, {-1, true}, {511, true}, {512, false}};
  int keyed = MakeQuad(-1, MakeImage(1, 1, {0xFFC86432}));
  int alpha = MakeQuad(-1, MakeImage(1, 1, {0xFFC86432}, true));
  for (const auto& c : cases) {
    SCOPED_TRACE(c.alpha);
    SizeFrame(2, 1, 0x5A5078);
    DrawQuad(keyed, 0, 0, c.alpha);
    DrawQuad(alpha, 1, 0, c.alpha);
    uint32_t expected = c.drawn ? 0xC86432u : 0x5A5078u;
    EXPECT_EQ(Pixel(0, 0), expected);
    EXPECT_EQ(Pixel(1, 0), expected);
  }
}

TEST_F(QuadPixels, NearestAndBilinearSampling) {
  int quad = MakeQuad(-1, MakeImage(2, 1, {0xFF000000, 0xFFFFFFFF}));
  // At image size: nearest maps one to one; bilinear samples half a texel back (pixel
  // centres on whole coordinates), so the second pixel mixes both texels.
  DrawQuadFull(quad, 0, 0);
  EXPECT_EQ(Pixel(0, 0), 0x000000u);
  EXPECT_EQ(Pixel(1, 0), 0xFFFFFFu);
  SetQuadFiltering(1);
  DrawQuadFull(quad, 0, 1);
  EXPECT_EQ(Pixel(0, 1), 0x000000u);
  EXPECT_EQ(Pixel(1, 1), 0x808080u);
  // Stretched to 8: bilinear ramps, clamped at the right edge.
  ResizeQuad(quad, 8, 1);
  DrawQuadFull(quad, 0, 2);
  const uint32_t ramp[8] = {0x000000, 0x000000, 0x000000, 0x404040,
                            0x808080, 0xBFBFBF, 0xFFFFFF, 0xFFFFFF};
  for (int x = 0; x < 8; ++x) EXPECT_EQ(Pixel(x, 2), ramp[x]) << x;
  SetQuadFiltering(0);
  DrawQuadFull(quad, 0, 3);
  for (int x = 0; x < 8; ++x) EXPECT_EQ(Pixel(x, 3), x < 4 ? 0u : 0xFFFFFFu) << x;
}

TEST_F(QuadPixels, BilinearNeverBleedsKeyedColour) {
  // The keyed texel's colour (pure green) must not tint its neighbour's edge.
  int quad = MakeQuad(-1, MakeImage(2, 1, {0xFFFF0000, 0x0000FF00}));
  ResizeQuad(quad, 8, 1);
  SetQuadFiltering(1);
  DrawQuadFull(quad, 0, 0);
  for (int x = 0; x < 8; ++x) {
    uint32_t p = Pixel(x, 0);
    EXPECT_TRUE(p == 0xFF0000u || p == kBackdrop) << x << ": " << std::hex << p;
  }
  EXPECT_EQ(Pixel(0, 0), 0xFF0000u);
  EXPECT_EQ(Pixel(7, 0), kBackdrop);
}

TEST_F(QuadPixels, QuadsReachingOffTheFrameDrawOnlyTheirVisiblePart) {
  int image = MakeNumberedImage(64, 64);
  int quad = MakeQuad(-1, image);
  // Far off in every direction: nothing.
  for (int x : {-2000000000, 2000000000, -100, 100})
    for (int y : {-2000000000, 2000000000, -100, 100}) DrawQuadFull(quad, x, y);
  EXPECT_EQ(CountPixels(kBackdrop), 32 * 24);
  // Hanging over the top-left corner: the texels that fall on the frame, one to one.
  DrawQuadFull(quad, -40, -50);
  EXPECT_EQ(Pixel(0, 0), NumberedPixel(40, 50));
  EXPECT_EQ(Pixel(23, 13), NumberedPixel(63, 63));
  EXPECT_EQ(Pixel(24, 13), kBackdrop);
  EXPECT_EQ(Pixel(23, 14), kBackdrop);
}

TEST_F(QuadPixels, HugeAndNegativeQuadsStayInsideTheFrame) {
  int quad = MakeQuad(-1, MakeNumberedImage(4, 4));
  struct {
    int width, height, x, y, angle;
  } cases[] = {
      {32767, 32767, -16000, -16000, 0}, {-32768, -32768, 16000, 16000, 0},
      {32767, -32768, -10, 30000, 0},    {32767, 32767, -16000, -16000, 33},
      {-32768, 32767, 20000, -100, 251}, {32767, 4, -2147483647, 0, 0},
  };
  for (const auto& c : cases) {
    SizeFrame(32, 24);
    ResizeQuad(quad, c.width, c.height);
    TurnQuad(quad, c.angle, 0);
    DrawQuadFull(quad, c.x, c.y);
    EXPECT_EQ(BackBuffer().pixels.size(), 32u * 24u);
  }
  // A huge unturned quad samples the texels its pixels fall on.
  SizeFrame(32, 24);
  ResizeQuad(quad, 32000, 32000);
  DrawQuadFull(quad, -16000, -16000);
  EXPECT_EQ(Pixel(0, 0), NumberedPixel(2, 2));
  EXPECT_EQ(Pixel(31, 23), NumberedPixel(2, 2));
}

TEST_F(QuadPixels, BatchBlendStartsAtOrdinaryTransparency) {
  int quad = MakeQuad(-1, MakeImage(1, 1, {0xFFC86432}));
  SizeFrame(2, 1, 0x5A5078);
  SetQuadBlend(blend_code::kOne, blend_code::kOne);
  ASSERT_NE(BeginQuadBatch(), 0);
  EXPECT_EQ(BeginQuadBatch(), 0) << "a batch is already open";
  DrawQuad(quad, 0, 0, 64);
  EndQuadBatch();
  EndQuadBatch();
  EXPECT_EQ(Pixel(0, 0), 0x765566u);
}

TEST_F(QuadPixels, ImageReloadedDuringABatchIsReadAsItIsAtTheEnd) {
  ASSERT_EQ(StoreImage(40, NewImage(1, 1, {0xFFFF0000})), 1);
  int quad = MakeQuad(-1, 40);
  ASSERT_NE(BeginQuadBatch(), 0);
  DrawQuadFull(quad, 0, 0);
  DrawQuadFull(quad, 1, 0);
  StoreImage(40, NewImage(1, 1, {0xFF00FF00}));
  EndQuadBatch();
  EXPECT_EQ(Pixel(0, 0), 0x00FF00u);
  EXPECT_EQ(Pixel(1, 0), 0x00FF00u);
}

TEST_F(QuadPixels, ImageWithMissingTexelsDrawsNothing) {
  int quad = MakeQuad(-1, MakeImage(100, 100, std::vector<uint32_t>(10, 0xFFFFFFFF)));
  DrawQuadFull(quad, 0, 0);
  EXPECT_EQ(CountPixels(kBackdrop), 32 * 24);
}

TEST_F(QuadPixels, NoBatchWithoutAFrame) {
  SizeFrame(0, 0);
  EXPECT_EQ(BeginQuadBatch(), 0);
  int quad = MakeQuad(-1, MakeNumberedImage(2, 2));
  DrawQuadFull(quad, 0, 0);
}

// A batch is rasterised in bands on two threads; it must give exactly what drawing the
// same quads one at a time gives, overlaps and order included.
TEST_F(QuadPixels, BatchMatchesDrawingOneAtATime) {
  const int width = 320, height = 240;
  int background = MakeQuad(-1, MakeNumberedImage(40, 30));
  int sprite = MakeQuad(-1, MakeImage(3, 3,
                                      {0x80FF0000, 0xFF00FF00, 0x00000000, 0xFF0000FF, 0x40FFFFFF,
                                       0xFF123456, 0x20FF00FF, 0xFFFFFF00, 0xC0000000},
                                      true));
  ResizeQuad(background, width, height);
  auto drawAll = [&] {
    DrawQuadFull(background, 0, 0);
    SetQuadBlend(blend_code::kSourceAlpha, blend_code::kInverseSourceAlpha);
    for (int i = 0; i < 60; ++i) {
      ResizeQuad(sprite, 20 + i, 15 + i % 7);
      TurnQuad(sprite, i * 13, 0);
      if (i % 3 == 0) SetQuadBlend(blend_code::kBothInverseSourceAlpha, blend_code::kOne);
      if (i % 3 == 1) SetQuadBlend(blend_code::kSourceAlpha, blend_code::kInverseSourceAlpha);
      if (i % 3 == 2) SetQuadFiltering(1);
      DrawQuad(sprite, (i * 37) % width - 10, (i * 53) % height - 10, 40 + i * 3);
      SetQuadFiltering(0);
    }
  };
  SizeFrame(width, height, 0);
  drawAll();
  const FramePixels& drawn = BackBuffer().pixels;
  std::vector<uint32_t> oneAtATime(drawn.begin(), drawn.end());
  SizeFrame(width, height, 0);
  ASSERT_NE(BeginQuadBatch(), 0);
  drawAll();
  EndQuadBatch();
  EXPECT_TRUE(std::equal(drawn.begin(), drawn.end(), oneAtATime.begin(), oneAtATime.end()));
}

// A batch that starts with an opaque layer over the whole frame draws the bands it covers
// apart from the frame; a band where the layer has a keyed texel, or does not reach, keeps
// the frame's pixels. Either way the pixels are those of drawing one quad after another.
TEST_F(QuadPixels, LayerOverTheWholeFrameDrawsWhatOneAtATimeDraws) {
  const int width = 96, height = 150;
  struct Case {
    const char* name;
    int x, y, w, h;  // negative sizes mirror
    bool bilinear;
    int keyedRow;  // -1: none
  };
  const Case cases[] = {
      {"three times across", 0, 0, 96, 150, false, -1},
      {"keyed texel in one row", 0, 0, 96, 150, false, 13},
      {"reaching past every edge", -7, -5, 120, 170, false, 2},
      {"short of the bottom", 0, 0, 96, 100, false, -1},
      {"mirrored", 96, 150, -96, -150, false, 25},
      {"filtered", 0, 0, 96, 150, true, 13},
  };
  std::vector<uint32_t> texels(32 * 30);
  for (size_t i = 0; i < texels.size(); ++i)
    texels[i] = 0xFF000000u | static_cast<uint32_t>(i * 2654435761u >> 8);
  for (const Case& c : cases) {
    std::vector<uint32_t> layerTexels = texels;
    if (c.keyedRow >= 0) layerTexels[static_cast<size_t>(c.keyedRow) * 32 + 17] = 0;
    const int layer = MakeQuad(-1, MakeImage(32, 30, layerTexels));
    const int sprite = MakeQuad(-1, MakeNumberedImage(5, 4));
    ResizeQuad(layer, c.w, c.h);
    auto drawAll = [&] {
      SetQuadFiltering(c.bilinear ? 1 : 0);
      DrawQuadFull(layer, c.x, c.y);
      SetQuadFiltering(0);
      ResizeQuad(sprite, 15, 40);
      SetQuadBlend(blend_code::kSourceAlpha, blend_code::kOne);
      DrawQuad(sprite, 30, 20, 120);
      SetQuadBlend(blend_code::kOne, blend_code::kZero);
      DrawQuadFull(sprite, 60, 90);
    };
    auto fill = [&] {
      SizeFrame(width, height);
      Framebuffer& frame = BackBuffer();
      for (size_t i = 0; i < frame.pixels.size(); ++i)
        frame.pixels[i] = static_cast<uint32_t>(i * 40503u) & 0xFFFFFF;
    };
    fill();
    drawAll();
    const FramePixels& drawn = BackBuffer().pixels;
    std::vector<uint32_t> oneAtATime(drawn.begin(), drawn.end());
    // Twice, so that working rows left from the first batch would show where they are wrong.
    for (int round = 0; round < 2; ++round) {
      fill();
      ASSERT_NE(BeginQuadBatch(), 0);
      drawAll();
      EndQuadBatch();
      EXPECT_TRUE(std::equal(drawn.begin(), drawn.end(), oneAtATime.begin(), oneAtATime.end()))
          << c.name << " round " << round;
    }
  }
}

// Whether a layer covers its bands is worked out from its texels once and kept while they
// stay as they are: a row of texels keyed after one batch shows the frame through in the next,
// whether the layer is drawn larger than its picture or smaller.
TEST_F(QuadPixels, LayerKeyedBetweenBatchesShowsTheFrameThrough) {
  const int width = 96, height = 150;
  auto fill = [&] {
    SizeFrame(width, height);
    Framebuffer& frame = BackBuffer();
    for (size_t i = 0; i < frame.pixels.size(); ++i)
      frame.pixels[i] = static_cast<uint32_t>(i * 40503u) & 0xFFFFFF;
  };
  for (int side : {32, 300}) {
    std::vector<uint32_t> texels(static_cast<size_t>(side) * side);
    for (size_t i = 0; i < texels.size(); ++i)
      texels[i] = 0xFF000000u | static_cast<uint32_t>(i * 2654435761u >> 8);
    const int image = MakeImage(side, side, texels);
    const int layer = MakeQuad(-1, image);
    ResizeQuad(layer, width, height);
    auto batch = [&] {
      fill();
      ASSERT_NE(BeginQuadBatch(), 0);
      DrawQuadFull(layer, 0, 0);
      EndQuadBatch();
    };
    batch();
    // Texel row 10 of 32 is read by frame rows 47 to 51; row 40 of 300 by frame row 20.
    const int keyedRow = side == 32 ? 10 : 40, frameRow = side == 32 ? 47 : 20;
    Image* picture = FindImage(image);
    for (int x = 0; x < side; ++x) picture->pixels[static_cast<size_t>(keyedRow) * side + x] = 0;
    fill();
    DrawQuadFull(layer, 0, 0);
    const FramePixels& drawn = BackBuffer().pixels;
    const std::vector<uint32_t> oneAtATime(drawn.begin(), drawn.end());
    for (int round = 0; round < 2; ++round) {
      batch();
      EXPECT_TRUE(std::equal(drawn.begin(), drawn.end(), oneAtATime.begin(), oneAtATime.end()))
          << side << " round " << round;
      EXPECT_EQ(Pixel(7, frameRow),
                static_cast<uint32_t>((frameRow * width + 7) * 40503u) & 0xFFFFFF)
          << side;
    }
  }
}

// Rows scaled up repeat their texel row: an opaque copied row may be repeated as it is,
// but a row with keyed texels shows the frame below it, which differs from row to row,
// and a blended row mixes its texels with that frame anew.
TEST_F(QuadPixels, RowsScaledUpKeepKeyedHolesAndBlendWithEachFrameRow) {
  const int width = 3, height = 2;
  std::vector<uint32_t> texels = {0xFF112233, 0xFF445566, 0xFF778899,   // opaque row
                                  0xFFAABBCC, 0x00000000, 0xFFDDEEFF};  // keyed middle texel
  const int image = MakeImage(width, height, texels);
  const int quad = MakeQuad(-1, image);
  ResizeQuad(quad, 7, 6);  // neither axis a whole multiple
  for (bool translucent : {false, true}) {
    SizeFrame(32, 24);
    Framebuffer& frame = BackBuffer();
    for (int y = 0; y < frame.height; ++y)  // a backdrop that differs on every row
      for (int x = 0; x < frame.width; ++x)
        frame.pixels[y * frame.width + x] = 0x010203u * (y + 1) + x;
    const std::vector<uint32_t> before(frame.pixels.begin(), frame.pixels.end());
    ASSERT_NE(BeginQuadBatch(), 0);
    if (translucent) {
      DrawQuad(quad, 2, 3, 100);
    } else {
      DrawQuadFull(quad, 2, 3);
    }
    EndQuadBatch();
    for (int y = 0; y < 6; ++y)
      for (int x = 0; x < 7; ++x) {
        const uint32_t texel = texels[(y * height / 6) * width + x * width / 7];
        uint32_t expected = before[(3 + y) * 32 + 2 + x];
        if (texel >> 24) {
          SpanBlend blend;
          blend.kind = translucent ? SpanBlendKind::kConstant : SpanBlendKind::kCopy;
          blend.sourceWeight = 100;
          blend.destinationWeight = 155;
          BlendSpan(blend, &expected, &texel, 1);
        }
        EXPECT_EQ(Pixel(2 + x, 3 + y), expected)
            << (translucent ? "translucent " : "copy ") << x << "," << y;
      }
  }
}

// A scaled-up picture filtered row by row gives, pixel for pixel, the filter at each
// pixel's sampling point: u W - 1/2 and v H - 1/2 in 1/256 texel, rounded down, for both an
// alpha picture (mixed alphas take the weighted filter) and a keyed one, and mirrored. The
// alpha picture is opaque at the top, or has an alpha of its own at every texel, which
// sends every row past the first through the weighted filter alone.
TEST_F(QuadPixels, BilinearRowsMatchTheFilterAtEveryPixel) {
  const int W = 5, H = 4, columns = 13, rows = 11;
  uint32_t seed = 3;
  auto next = [&] { return seed = seed * 1664525u + 1013904223u; };
  for (int opaqueTexels : {8, 0})
    for (bool alpha : {true, false})
      for (bool mirrored : {false, true}) {
        std::vector<uint32_t> texels(W * H);
        for (int i = 0; i < W * H; ++i) {
          const uint32_t a = alpha ? (i < opaqueTexels ? 0xFFu : (next() >> 24) & 0xF0)
                                   : ((next() >> 28) < 3 ? 0u : 0xFFu);
          texels[i] = a << 24 | (next() & 0xFFFFFF);
        }
        auto image = NewImage(W, H, texels, alpha);
        const Image reference = *image;
        const int quad = MakeQuad(-1, StoreImage(-1, std::move(image)));
        ResizeQuad(quad, mirrored ? -columns : columns, mirrored ? -rows : rows);
        SizeFrame(32, 24);
        SetQuadFiltering(1);
        const int left = mirrored ? 3 + columns : 3, topEdge = mirrored ? 2 + rows : 2;
        DrawQuadFull(quad, left, topEdge);
        SetQuadFiltering(0);
        const SpanBlend blend = ChooseSpanBlend(BlendPair{}, alpha, 255);
        for (int y = 0; y < rows; ++y)
          for (int x = 0; x < columns; ++x) {
            int64_t s = FloorDivide(-128 * columns + x * 256 * W, columns);
            int64_t t = FloorDivide(-128 * rows + y * 256 * H, rows);
            if (mirrored) {
              s = (W - 1) * 256 - s;
              t = (H - 1) * 256 - t;
            }
            const uint32_t texel = FilterTexel(reference, s, t);
            uint32_t expected = kBackdrop;
            BlendSpan(blend, &expected, &texel, 1);
            EXPECT_EQ(Pixel(3 + x, 2 + y), expected) << alpha << mirrored << " " << x << "," << y;
          }
      }
}

// A picture drawn again starts from what its last draws found of its alphas; when its
// texels change in between (mixed alphas to one alpha and back), each draw still gives the
// filter at every pixel.
TEST_F(QuadPixels, BilinearPictureRedrawnAfterItsAlphasChange) {
  const int W = 6, H = 5, columns = 17, rows = 9;
  uint32_t seed = 7;
  auto next = [&] { return seed = seed * 1664525u + 1013904223u; };
  auto image = NewImage(W, H, std::vector<uint32_t>(W * H, 0xFF000000u), true);
  Image* picture = image.get();
  const int quad = MakeQuad(-1, StoreImage(-1, std::move(image)));
  ResizeQuad(quad, columns, rows);
  const SpanBlend blend = ChooseSpanBlend(BlendPair{}, true, 255);
  for (bool mixedAlphas : {true, false, true, false}) {
    for (uint32_t& texel : picture->pixels)
      texel = (mixedAlphas ? next() >> 24 : 0xFFu) << 24 | (next() & 0xFFFFFF);
    SizeFrame(32, 24);
    SetQuadFiltering(1);
    DrawQuadFull(quad, 3, 2);
    SetQuadFiltering(0);
    for (int y = 0; y < rows; ++y)
      for (int x = 0; x < columns; ++x) {
        const uint32_t texel = FilterTexel(*picture,
                                           FloorDivide(-128 * columns + x * 256 * W, columns),
                                           FloorDivide(-128 * rows + y * 256 * H, rows));
        uint32_t expected = kBackdrop;
        BlendSpan(blend, &expected, &texel, 1);
        ASSERT_EQ(Pixel(3 + x, 2 + y), expected) << mixedAlphas << " " << x << "," << y;
      }
  }
}

// The bilinear filter's shortcut for four texels of one alpha gives what the alpha-weighted
// filter gives.
TEST(TexelFilter, EqualAlphaShortcutMatchesTheWeightedFilter) {
  uint32_t seed = 1;
  auto next = [&] { return seed = seed * 1664525u + 1013904223u; };
  for (uint32_t alpha : {0u, 1u, 127u, 128u, 200u, 255u})
    for (bool alphaChannel : {false, true})
      for (int n = 0; n < 400; ++n) {
        uint32_t t[4];
        for (uint32_t& texel : t) texel = alpha << 24 | (next() & 0xFFFFFF);
        const uint32_t fx = next() >> 24, fy = n < 4 ? (n & 1) * 255 : next() >> 24;
        EXPECT_EQ(FilterFour(t[0], t[1], t[2], t[3], fx, fy, alphaChannel),
                  FilterFourSlow(t[0], t[1], t[2], t[3], fx, fy, alphaChannel))
            << alpha << " " << fx << " " << fy;
      }
}

}  // namespace
