/*
 * Tests the quad record: making quads from texture images under free or caller-chosen numbers,
 * freeing them, and how resizing and turning set the stored corners and angle. Each test reads the
 * record back through FindQuad and compares the corners exactly as floats, so every expected value
 * is a whole number. The FrameTest fixture gives a 32 by 24 frame filled with kBackdrop.
 */
#include "runtime/draw/quads.h"

#include <gtest/gtest.h>

#include "runtime/draw/frame_fixture.h"
#include "runtime/draw/quad_record.h"

namespace {

using QuadRecord = FrameTest;

// Expected position of one vertex; for an unturned quad the order is top left, top right, bottom
// left, bottom right.
struct Corner {
  float x, y;
};

// Stops the test if the quad is missing, then checks x and y of all four vertices separately,
// labelled by index.
void ExpectCorners(int quad, const Corner (&expected)[4]) {
  const Quad* q = FindQuad(quad);
  ASSERT_NE(q, nullptr);
  for (int i = 0; i < 4; ++i) {
    EXPECT_EQ(q->corners[i].x, expected[i].x) << "vertex " << i;
    EXPECT_EQ(q->corners[i].y, expected[i].y) << "vertex " << i;
  }
}

// At image size the corners span 5 by 3 and the texture coordinates run from 0 to 1.
TEST_F(QuadRecord, MadeFromATextureAtImageSize) {
  int image = MakeNumberedImage(5, 3);
  int quad = MakeQuad(-1, image);
  ASSERT_NE(quad, 0);
  EXPECT_EQ(QuadExists(quad), 1);
  ExpectCorners(quad, {{0, 0}, {5, 0}, {0, 3}, {5, 3}});
  const Quad* q = FindQuad(quad);
  EXPECT_EQ(q->corners[0].u, 0);
  EXPECT_EQ(q->corners[1].u, 1);
  EXPECT_EQ(q->corners[2].v, 1);
  EXPECT_EQ(q->corners[3].u, 1);
  EXPECT_EQ(q->corners[3].v, 1);
}

// Refused with 0: an image with mode 1, an image number with nothing stored, and a negative image
// number. A refused caller number is left unused.
TEST_F(QuadRecord, RefusedWithoutATextureImage) {
  auto plain = std::make_unique<Image>();
  plain->width = plain->height = 2;
  plain->mode = 1;
  plain->pixels.assign(4, 0xFF000000);
  int image = StoreImage(-1, std::move(plain));
  EXPECT_EQ(MakeQuad(-1, image), 0);
  EXPECT_EQ(MakeQuad(-1, image + 1000), 0);
  EXPECT_EQ(MakeQuad(3, -7), 0);
  EXPECT_EQ(QuadExists(3), 0);
}

// Given a caller number, MakeQuad returns 1 rather than that number. Freeing a quad leaves its
// image stored.
TEST_F(QuadRecord, CallerNumbersAndFreeing) {
  int image = MakeNumberedImage(2, 2);
  EXPECT_EQ(MakeQuad(4, image), 1);
  EXPECT_EQ(QuadExists(4), 1);
  FreeQuad(4);
  EXPECT_EQ(QuadExists(4), 0);
  EXPECT_NE(FindImage(image), nullptr) << "the image stays";
  // Operations on a missing quad do nothing.
  ResizeQuad(4, 10, 10);
  TurnQuad(4, 30, 0);
  DrawQuadFull(4, 0, 0);
  EXPECT_EQ(CountPixels(kBackdrop), 32 * 24);

  int a = MakeQuad(-1, image), b = MakeQuad(7, image);
  FreeAllQuads();
  EXPECT_EQ(QuadExists(a), 0);
  EXPECT_EQ(QuadExists(7), 0);
  EXPECT_EQ(b, 1);
}

// Resizing rebuilds the unturned corners from the new size, negative height included, while the
// stored angle stays 45.
TEST_F(QuadRecord, ResizePutsCornersBackAndKeepsTheAngle) {
  int quad = MakeQuad(-1, MakeNumberedImage(4, 4));
  TurnQuad(quad, 45, 1);
  ResizeQuad(quad, 20, -6);
  ExpectCorners(quad, {{0, 0}, {20, 0}, {0, -6}, {20, -6}});
  EXPECT_EQ(FindQuad(quad)->angle, 45);
}

// Angles are reduced modulo 360 keeping their sign, converted with 0.017452 as a float, and
// every corner is cut toward zero, so a quarter turn lands one pixel short of the corner.
TEST_F(QuadRecord, TurnsAboutTheCentre) {
  struct Case {
    const char* name;
    int firstAngle, firstRelative, angle, relative;
    Corner corners[4];
  } cases[] = {
      {"absolute 0", 0, 0, 0, 0, {{0, 0}, {64, 0}, {0, 64}, {64, 64}}},
      {"90 puts vertex 0 top right", 0, 0, 90, 0, {{63, 0}, {64, 63}, {0, 0}, {0, 64}}},
      {"370 turns like 10", 0, 0, 370, 0, {{6, -5}, {69, 6}, {-5, 57}, {57, 69}}},
      {"-90 turns back a quarter", 0, 0, -90, 0, {{0, 63}, {0, 0}, {63, 64}, {64, 0}}},
      {"absolute 30 then relative 10", 30, 0, 10, 1, {{6, -5}, {69, 6}, {-5, 57}, {57, 69}}},
      {"relative 20 then relative 10", 20, 1, 10, 1, {{20, -11}, {75, 20}, {-11, 43}, {43, 75}}},
  };
  int image = MakeNumberedImage(64, 64);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    int quad = MakeQuad(-1, image);
    TurnQuad(quad, c.firstAngle, c.firstRelative);
    TurnQuad(quad, c.angle, c.relative);
    ExpectCorners(quad, c.corners);
  }
}

// Relative turns add up in 16 bits: 32767 + 1 wraps to -32768. An absolute turn sets the stored
// angle back to 0.
TEST_F(QuadRecord, RelativeAngleIsKeptInSixteenBits) {
  int quad = MakeQuad(-1, MakeNumberedImage(8, 8));
  TurnQuad(quad, 32767, 1);
  TurnQuad(quad, 1, 1);
  EXPECT_EQ(FindQuad(quad)->angle, -32768);
  TurnQuad(quad, 30, 0);
  EXPECT_EQ(FindQuad(quad)->angle, 0);
}

// A turn near the int limits (a descriptor can ask for one) is cut to 16 bits as any other.
TEST_F(QuadRecord, RelativeTurnsNearTheIntLimitsWrapInSixteenBits) {
  int quad = MakeQuad(-1, MakeNumberedImage(8, 8));
  TurnQuad(quad, 10, 1);
  TurnQuad(quad, 2147483647, 1);  // 10 + 0x7FFFFFFF: low 16 bits 0x0009
  EXPECT_EQ(FindQuad(quad)->angle, 9);
  TurnQuad(quad, -10, 1);
  TurnQuad(quad, -2147483647 - 1, 1);  // -1 - 0x80000000: low 16 bits 0xFFFF
  EXPECT_EQ(FindQuad(quad)->angle, -1);
}

// Thirty-six relative turns of 10 make 360, and the corners come back exactly to the 64 by 32
// rectangle, with no truncation carried over from one turn to the next.
TEST_F(QuadRecord, TurnsFromTheDisplayedSizeWithoutDrift) {
  int quad = MakeQuad(-1, MakeNumberedImage(64, 32));
  for (int i = 0; i < 36; ++i) TurnQuad(quad, 10, 1);
  ExpectCorners(quad, {{0, 0}, {64, 0}, {0, 32}, {64, 32}});
}

}  // namespace
