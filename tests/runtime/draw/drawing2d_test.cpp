#include "runtime/draw/drawing2d.h"

#include <gtest/gtest.h>

#include "runtime/base/services.h"
#include "runtime/draw/fonts.h"
#include "runtime/draw/frame_fixture.h"

namespace {

class Drawing2D : public FrameTest {
 protected:
  void SetUp() override {
    FrameTest::SetUp();
    SizeFrame(200, 60);
    ASSERT_NE(BeginDrawing(BackBufferDrawTarget()), 0);
  }
  // The box of pixels that differ from the backdrop.
  struct Box {
    int left = 1 << 30, top = 1 << 30, right = -1, bottom = -1, count = 0;
  };
  static Box ChangedBox(uint32_t backdrop = kBackdrop) {
    Box b;
    const Framebuffer& frame = BackBuffer();
    for (int y = 0; y < frame.height; ++y)
      for (int x = 0; x < frame.width; ++x)
        if (Pixel(x, y) != backdrop) {
          b.left = std::min(b.left, x);
          b.right = std::max(b.right, x);
          b.top = std::min(b.top, y);
          b.bottom = std::max(b.bottom, y);
          ++b.count;
        }
    return b;
  }
  // The box of the pixels of one colour.
  static Box BoxOf(uint32_t colour) {
    Box b;
    const Framebuffer& frame = BackBuffer();
    for (int y = 0; y < frame.height; ++y)
      for (int x = 0; x < frame.width; ++x)
        if (Pixel(x, y) == colour) {
          b.left = std::min(b.left, x);
          b.right = std::max(b.right, x);
          b.top = std::min(b.top, y);
          b.bottom = std::max(b.bottom, y);
          ++b.count;
        }
    return b;
  }
};

TEST_F(Drawing2D, OneByOneBoxSetsExactlyOnePixel) {
  for (int flags : {0, 4, 2 | 4}) {
    SCOPED_TRACE(flags);
    SizeFrame(200, 60);
    SetDrawingFlags(flags);
    FillBox(10, 20, 1, 1, PackColour(255, 128, 1));
    EXPECT_EQ(Pixel(10, 20), 0xFF8001u);
    EXPECT_EQ(CountPixels(kBackdrop), 200 * 60 - 1);
  }
}

TEST_F(Drawing2D, BoxesAreExclusiveOfTheirFarEdgesAndClipped) {
  FillBox(5, 6, 4, 3, PackColour(1, 2, 3));
  Box b = ChangedBox();
  EXPECT_EQ(b.count, 12);
  EXPECT_EQ(b.left, 5);
  EXPECT_EQ(b.top, 6);
  EXPECT_EQ(b.right, 8);
  EXPECT_EQ(b.bottom, 8);
  EXPECT_EQ(Pixel(5, 6), 0x010203u);

  SizeFrame(200, 60);
  FillBox(195, 55, 1000000, 1000000, PackColour(9, 9, 9));  // past the bottom right
  FillBox(-2000000000, -5, 3, 7, PackColour(9, 9, 9));      // wholly off to the left
  FillBox(-2, 3, -2000000000, 2, PackColour(9, 9, 9));      // negative: from x-w to x
  FillBox(0, 0, 0, 10, PackColour(9, 9, 9));                // empty
  EXPECT_EQ(CountPixels(0x090909), 25);
}

TEST_F(Drawing2D, OutlineModeLeavesTheInsideAndInvertingPenInverts) {
  SetDrawingFlags(4);
  FillBox(10, 10, 5, 4, PackColour(0, 0, 255));
  EXPECT_EQ(ChangedBox().count, 14);
  EXPECT_EQ(Pixel(12, 11), kBackdrop);
  EXPECT_EQ(Pixel(14, 13), 0x0000FFu);

  SizeFrame(200, 60);
  SetDrawingFlags(2 | 4);
  FillBox(10, 10, 5, 4, PackColour(0, 0, 255));
  EXPECT_EQ(CountPixels(kBackdrop ^ 0xFFFFFF), 14) << "each border pixel inverted once";
}

TEST_F(Drawing2D, NothingIsDrawnOutsideAPass) {
  EndDrawing();
  FillBox(0, 0, 10, 10, PackColour(255, 255, 255));
  EXPECT_EQ(DrawTextAt(3, 3, "Hello", 0xFFFFFF, 0), 3);
  EXPECT_EQ(CountPixels(kBackdrop), 200 * 60);
  EXPECT_EQ(BeginDrawing(0), 0);
  EXPECT_EQ(BeginDrawing(1), 0) << "a target must be obtained first";
  EndDrawing();  // with no pass open: nothing happens
}

TEST_F(Drawing2D, TheBackBufferIsOneTargetAtATime) {
  EXPECT_EQ(BackBufferDrawTarget(), 0);
  EndDrawing();
  int target = BackBufferDrawTarget();
  EXPECT_NE(target, 0);
  EXPECT_EQ(BackBufferDrawTarget(), 0);
  EndDrawing();
}

TEST_F(Drawing2D, OpaqueTextFillsItsCellAndReturnsTheXAfterIt) {
  const int paper = PackColour(0, 0, 200);
  int after = DrawTextAt(20, 10, "Hi there", PackColour(255, 255, 0), paper);
  EXPECT_GT(after, 20 + 8 * 4);
  Box b = ChangedBox();
  // The default font's cell is 16 pixels high, its top-left corner at (x, y).
  EXPECT_EQ(b.left, 20);
  EXPECT_EQ(b.top, 10);
  EXPECT_EQ(b.right, after - 1);
  EXPECT_EQ(b.bottom, 25);
  EXPECT_EQ(Pixel(20, 10), 0x0000C8u);
  EXPECT_EQ(Pixel(after - 1, 25), 0x0000C8u);
  EXPECT_GT(CountPixels(0xFFFF00), 10);

  // Continuing at the returned x lines up without overlap.
  int next = DrawTextAt(after, 10, "!", PackColour(255, 255, 0), paper);
  EXPECT_GT(next, after);
}

TEST_F(Drawing2D, EmptyTextMovesNothing) {
  EXPECT_EQ(DrawTextAt(37, 5, "", PackColour(255, 0, 0), PackColour(0, 255, 0)), 37);
  EXPECT_EQ(CountPixels(kBackdrop), 200 * 60);
}

TEST_F(Drawing2D, TransparentTextKeepsTheBackgroundAndItsColourChannels) {
  SizeFrame(200, 60, 0);
  SetDrawingFlags(1);
  int after = DrawTextAt(4, 4, "WWW", PackColour(255, 0, 0), PackColour(0, 0, 255));
  EXPECT_GT(after, 4);
  EXPECT_GT(CountPixels(0xFF0000), 10) << "full-coverage pixels take the text colour";
  for (uint32_t p : BackBuffer().pixels) EXPECT_EQ(p & 0x00FFFF, 0u);
  EXPECT_EQ(Pixel(4, 4), 0u) << "no background box";
}

TEST_F(Drawing2D, FontsAreSizedFromPointsAndSelectedPerPass) {
  ASSERT_NE(LoadFontFace(0, "ARIAL", 24, 0x100), 0);
  EXPECT_EQ(FontExists(0), 1);
  int small = DrawTextAt(0, 0, "MMMM", 0xFFFFFF, 0);
  SelectDrawingFont(0);
  int large = DrawTextAt(0, 0, "MMMM", 0xFFFFFF, 0);
  EXPECT_GT(large, small);
  // Each pass starts again with the default font.
  EndDrawing();
  ASSERT_NE(BeginDrawing(BackBufferDrawTarget()), 0);
  EXPECT_EQ(DrawTextAt(0, 0, "MMMM", 0xFFFFFF, 0), small);
  SelectDrawingFont(-1);
  EXPECT_EQ(DrawTextAt(0, 0, "MMMM", 0xFFFFFF, 0), small);

  // 24 points is a 32-pixel character height: the opaque cell is taller than that.
  SizeFrame(200, 60);
  SelectDrawingFont(0);
  DrawTextAt(0, 0, "M", 0xFFFFFF, 0);
  Box b = ChangedBox();
  EXPECT_GE(b.bottom + 1, 32);
  EXPECT_LE(b.bottom + 1, 40);

  FreeAllFonts();
  EXPECT_EQ(FontExists(0), 0);
  EXPECT_EQ(DrawTextAt(0, 0, "MMMM", 0xFFFFFF, 0), small) << "a freed font falls back";
}

TEST_F(Drawing2D, UnderlinedFontDrawsARuleUnderTheWholeText) {
  SizeFrame(200, 60, 0);
  SetDrawingFlags(1);
  int handle = LoadFontFace(-1, "sans", 12, 0x4);
  ASSERT_NE(handle, 0);
  SelectDrawingFont(handle);
  int after = DrawTextAt(10, 10, "i i", PackColour(0, 255, 0), 0);
  // Some row below the top of the text is green all the way from x to the returned x.
  bool ruled = false;
  for (int y = 10; y < 40 && !ruled; ++y) {
    bool full = true;
    for (int x = 10; x < after; ++x) full = full && Pixel(x, y) == 0x00FF00u;
    ruled = full;
  }
  EXPECT_TRUE(ruled);
}

TEST_F(Drawing2D, TextIsOutlinedInBlackSoItReadsOnItsOwnColour) {
  // Text in the backdrop's own colour: only its outline can show it.
  SizeFrame(200, 60, 0xFFFF00);
  SetDrawingFlags(1);
  DrawTextAt(20, 10, "HH", PackColour(255, 255, 0), 0);
  Box ink = ChangedBox(0xFFFF00);
  ASSERT_GT(ink.count, 20);
  Box edge = BoxOf(0x000000);
  EXPECT_GT(edge.count, 20) << "solid black around the letters";
  // One pixel all round the letters (the default font is small): the changed box, give or
  // take the outline's soft edge.
  EXPECT_NEAR(edge.left, ink.left, 1);
  EXPECT_NEAR(edge.right, ink.right, 1);
  EXPECT_NEAR(edge.top, ink.top, 1);
  EXPECT_NEAR(edge.bottom, ink.bottom, 1);
  // Inside the letters the text colour stays: the outline is drawn under every letter.
  bool inkInside = false;
  for (int x = edge.left + 1; x < edge.right; ++x)
    inkInside = inkInside || Pixel(x, (edge.top + edge.bottom) / 2) == 0xFFFF00u;
  EXPECT_TRUE(inkInside);
}

TEST_F(Drawing2D, LinesALineHeightApartNeverOverlap) {
  for (int capHeight : {12, 22, 60}) {
    SetDrawingFlags(1);
    const int handle = LoadFontFaceByCapHeight(-1, "ARIAL", capHeight, 0);
    ASSERT_NE(handle, 0);
    SelectDrawingFont(handle);
    const int step = TextLineHeight();
    // The highest and the lowest marks of the face (accented capitals, brackets, descenders),
    // outlines included, take no more rows than the step.
    for (const char* marks : {"[Hjgy|}_", "\xC5\xC9\xC7\xD1\xDD\xBE\xFF"}) {
      SizeFrame(400, 3 * step, kBackdrop);
      DrawTextAt(0, step, marks, PackColour(255, 0, 0), 0);
      Box line = ChangedBox();
      EXPECT_LE(line.bottom - line.top + 1, step) << capHeight << " " << marks;
      EXPECT_GE(line.top, step / 2) << "marks reach no more than half a line above their cell";
    }
    FreeFont(handle);
  }
}

TEST_F(Drawing2D, TextLandsOverQuadsDrawnBeforeItInAnOpenBatch) {
  int quad = MakeQuad(-1, MakeImage(1, 1, {0xFF00FF00}));
  ResizeQuad(quad, 200, 60);
  ASSERT_NE(BeginQuadBatch(), 0);
  DrawQuadFull(quad, 0, 0);
  FillBox(0, 0, 2, 2, PackColour(255, 0, 0));
  EndQuadBatch();
  EXPECT_EQ(Pixel(0, 0), 0xFF0000u);
  EXPECT_EQ(Pixel(5, 5), 0x00FF00u);
}

}  // namespace

// The panels' font: capitals of the readable height for the frame's size (12 rows up to
// 1280 x 800, more beyond, as the title's), never the system font's small cell.
TEST_F(Drawing2D, ReadableFontGrowsWithTheFrame) {
  EndDrawing();
  struct Size {
    int width, height, capHeight;
  };
  for (const Size& s :
       {Size{800, 500, 12}, Size{1280, 800, 12}, Size{1920, 1200, 18}, Size{3840, 2160, 32}}) {
    SCOPED_TRACE(std::to_string(s.width) + " x " + std::to_string(s.height));
    SizeFrame(s.width, s.height);
    ASSERT_NE(BeginDrawing(BackBufferDrawTarget()), 0);
    SelectReadableFont();
    SetDrawingFlags(1);
    DrawTextAt(10, 10, "H", 0xFFFFFF, 0);
    const Box lit = BoxOf(0xFFFFFF);
    EXPECT_GE(lit.bottom - lit.top + 1, s.capHeight);
    EXPECT_LE(lit.bottom - lit.top + 1, s.capHeight + 2);
    EXPECT_GT(TextLineHeight(), s.capHeight);
    EndDrawing();
  }
  ASSERT_NE(BeginDrawing(BackBufferDrawTarget()), 0);
}
