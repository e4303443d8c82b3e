#include "runtime/draw/font_face.h"

#include <gtest/gtest.h>

#include <fstream>

namespace {

bool FontInstalled(const char* path) { return std::ifstream(path).good(); }

TEST(FontFace, ArialResolvesToAnArialMetricSansFace) {
  FontRequest request;
  request.family = "ARIAL";
  request.pixelHeight = 16;
  std::unique_ptr<FontFace> font = FontFace::Open(request);
  ASSERT_NE(font, nullptr);
  if (FontInstalled("/usr/share/fonts/truetype/liberation2/LiberationSans-Regular.ttf")) {
    EXPECT_EQ(font->FamilyName(), "Liberation Sans");
  }
}

TEST(FontFace, UnknownNamesStillGetAFace) {
  FontRequest request;
  request.family = "No Such Face: weight=bold";
  EXPECT_NE(FontFace::Open(request), nullptr);
}

TEST(FontFace, CellHeightsAndGlyphs) {
  FontRequest cell;
  cell.pixelHeight = 16;
  cell.heightIsCell = true;
  cell.bold = true;
  std::unique_ptr<FontFace> byCell = FontFace::Open(cell);
  ASSERT_NE(byCell, nullptr);
  EXPECT_EQ(byCell->CellHeight(), 16);
  EXPECT_LT(byCell->Ascent(), 16);

  FontRequest character;
  character.pixelHeight = 16;
  std::unique_ptr<FontFace> byCharacter = FontFace::Open(character);
  ASSERT_NE(byCharacter, nullptr);
  EXPECT_GT(byCharacter->CellHeight(), 16) << "the cell adds room for accents and descenders";

  const Glyph& m = byCharacter->GlyphOf('M');
  EXPECT_GT(m.advance, 0);
  EXPECT_GT(m.rows, 8);
  EXPECT_LE(m.top, byCharacter->Ascent());
  EXPECT_EQ(&byCharacter->GlyphOf('M'), &m) << "rendered once";
  EXPECT_EQ(byCharacter->GlyphOf(' ').coverage.size(), 0u);
}

TEST(FontFace, SizesBeyondAnyScreenAreCapped) {
  FontRequest request;
  request.pixelHeight = 1 << 30;
  std::unique_ptr<FontFace> font = FontFace::Open(request);
  ASSERT_NE(font, nullptr);
  EXPECT_LE(font->CellHeight(), 2048);
}

}  // namespace
