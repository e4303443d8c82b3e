// The page carries its font cut down to the characters the program draws
// (scripts/ports/web_font.py). The cut font must draw every one of them exactly as the whole
// font does, at every size and style the program asks for: the same cell, lines and glyphs.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "runtime/draw/font_face.h"

namespace {

#if defined(ORBIX_PAGE_FONT) && defined(ORBIX_PAGE_FONT_SOURCE)

// Spells out a request for SCOPED_TRACE, so a failure names the size and style that failed.
std::string Describe(const FontRequest& r) {
  return "height " + std::to_string(r.pixelHeight) + (r.heightIsCell ? " (cell)" : "") + " cap " +
         std::to_string(r.capHeight) + (r.bold ? " bold" : "") + (r.italic ? " italic" : "") +
         (r.underline ? " underline" : "") + (r.strikeOut ? " strike-out" : "") +
         (r.proofQuality ? " proof" : "");
}

// Runs 6 styles by 20 heights, 120 requests in all. For each request it opens both fonts with the
// same request and compares every metric and the glyph of every byte value.
TEST(PageFont, DrawsEveryCharacterAsTheWholeFont) {
  struct Style {
    bool heightIsCell, bold, italic, underline, strikeOut, proofQuality;
    int capHeight;
  };
  // Each row sets one or two options away from the plain style. The last row asks for cap height 9
  // instead of 0.
  const Style styles[] = {
      {false, false, false, false, false, false, 0}, {true, false, false, false, false, false, 0},
      {false, true, false, true, false, false, 0},   {false, false, true, false, true, false, 0},
      {false, false, false, false, false, true, 0},  {false, false, false, false, false, false, 9},
  };
  const int heights[] = {5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 16, 18, 21, 24, 28, 32, 40, 48, 64, 72};
  for (const Style& style : styles) {
    for (int height : heights) {
      FontRequest request;
      request.pixelHeight = height;
      request.heightIsCell = style.heightIsCell;
      request.capHeight = style.capHeight;
      request.bold = style.bold;
      request.italic = style.italic;
      request.underline = style.underline;
      request.strikeOut = style.strikeOut;
      request.proofQuality = style.proofQuality;
      SCOPED_TRACE(Describe(request));
      // Both faces are opened from the same request, so any difference comes from the font files
      // alone.
      std::unique_ptr<FontFace> whole = FontFace::OpenFile({ORBIX_PAGE_FONT_SOURCE, 0}, request);
      std::unique_ptr<FontFace> cut = FontFace::OpenFile({ORBIX_PAGE_FONT, 0}, request);
      ASSERT_NE(whole, nullptr);
      ASSERT_NE(cut, nullptr);
      EXPECT_EQ(cut->CellHeight(), whole->CellHeight());
      EXPECT_EQ(cut->Ascent(), whole->Ascent());
      EXPECT_EQ(cut->CapHeight(), whole->CapHeight());
      EXPECT_EQ(cut->OutlineWidth(), whole->OutlineWidth());
      EXPECT_EQ(cut->LineHeight(), whole->LineHeight());
      EXPECT_EQ(cut->Underline().top, whole->Underline().top);
      EXPECT_EQ(cut->Underline().thickness, whole->Underline().thickness);
      EXPECT_EQ(cut->StrikeOut().top, whole->StrikeOut().top);
      EXPECT_EQ(cut->StrikeOut().thickness, whole->StrikeOut().thickness);
      // Checks all 256 byte values, not only the characters the program draws.
      for (int byte = 0; byte < 256; ++byte) {
        const Glyph& w = whole->GlyphOf(static_cast<unsigned char>(byte));
        const Glyph& c = cut->GlyphOf(static_cast<unsigned char>(byte));
        // Compares placement, size, advance, coverage bitmap and outline, so both fonts must draw
        // the glyph pixel for pixel the same.
        const bool same = c.left == w.left && c.top == w.top && c.width == w.width &&
                          c.rows == w.rows && c.advance == w.advance && c.coverage == w.coverage &&
                          c.outline == w.outline;
        // ASSERT ends the test at the first glyph that differs, and the message names its byte.
        ASSERT_TRUE(same) << "byte " << byte;
      }
    }
  }
}

// The cut font is no longer the font of the reserved name it came from.
TEST(PageFont, CarriesANameOfItsOwn) {
  // A default request, since the family name should not depend on size or style.
  FontRequest request;
  std::unique_ptr<FontFace> cut = FontFace::OpenFile({ORBIX_PAGE_FONT, 0}, request);
  ASSERT_NE(cut, nullptr);
  EXPECT_EQ(cut->FamilyName(), "Orbix Page Sans");
}

#endif

}  // namespace
