/*
 * Tests font faces opened two ways: by a FontRequest naming a family and size (FontFace::Open), or
 * by a font file found on the system (FontFace::OpenFile). They check which family a request
 * resolves to, opening from a folder with a non-ASCII name, and that non-font files open as null.
 * They also cover cell, capital and outline sizing, glyph caching, and the cap on huge sizes. Each
 * test fills a request, opens a face and reads its metrics and glyphs.
 */
#include "runtime/draw/font_face.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "runtime/base/scratch_directory.h"
#include "runtime/base/whole_file.h"
#include "runtime/platform/file_system.h"

namespace {

// Presence here means only that the file can be opened for reading.
bool FontInstalled(const char* path) { return std::ifstream(path).good(); }

TEST(FontFace, ArialResolvesToAnArialMetricSansFace) {
  FontRequest request;
  request.family = "ARIAL";
  request.pixelHeight = 16;
  std::unique_ptr<FontFace> font = FontFace::Open(request);
  ASSERT_NE(font, nullptr);
  // The family is checked only where that file exists, so machines without it still pass on a face
  // being returned at all.
  if (FontInstalled("/usr/share/fonts/truetype/liberation2/LiberationSans-Regular.ttf")) {
    EXPECT_EQ(font->FamilyName(), "Liberation Sans");
  }
}

// FreeType's own opening takes a narrow path, which on Windows cannot name a folder whose name
// the code page lacks: the game's font in such an install folder, a player's own fonts under
// such a user name. What is no font file opens as nothing, and nothing breaks.
TEST(FontFace, OpensAFontInAFolderWhoseNameIsNotAsciiAndNothingFromOtherFiles) {
  FontFile installed;
  ASSERT_TRUE(FindFontFile("Arial", false, false, installed));
  std::string bytes, reason;
  ASSERT_TRUE(ReadWholeFile(installed.path, 256 * kMebibyte, bytes, reason)) << reason;
  ScratchDirectory dir;
  // The bytes are UTF-8: two non-ASCII characters, one outside any single-byte code page.
  const std::string folder = dir.Path() + "Schrift \xC3\xA4\xE6\x97\xA5";  // "Schrift ä日"
  std::filesystem::create_directories(FilesystemPath(folder));
  // The installed face index is kept, so a font collection opens the same face from the copy.
  const FontFile copy{folder + "/face.ttf", installed.index};
  ASSERT_TRUE(ReplaceFile(copy.path, bytes, LinkAtTarget::kReplace, reason)) << reason;

  FontRequest request;
  request.pixelHeight = 16;
  std::unique_ptr<FontFace> font = FontFace::OpenFile(copy, request);
  ASSERT_NE(font, nullptr);
  // Matching the original's family shows the copy opened as the same face, not a fallback.
  EXPECT_EQ(font->FamilyName(), FontFace::OpenFile(installed, request)->FamilyName());
  EXPECT_GT(font->GlyphOf('A').width, 0);

  const struct {
    const char* what;
    std::string bytes;
  } others[] = {{"an empty file", ""},
                {"text", "ENGINETILEINFOEND\r\n"},
                {"the font's first kilobyte", bytes.substr(0, 1024)}};
  // Each case overwrites the same other.ttf, so a case never sees the previous one's bytes; even a
  // valid font's truncated start must yield null.
  for (const auto& other : others) {
    ASSERT_TRUE(ReplaceFile(folder + "/other.ttf", other.bytes, LinkAtTarget::kReplace, reason));
    EXPECT_EQ(FontFace::OpenFile({folder + "/other.ttf", 0}, request), nullptr) << other.what;
  }
  EXPECT_EQ(FontFace::OpenFile({folder + "/missing.ttf", 0}, request), nullptr);
  // A folder path, like a missing file, yields null rather than failing elsewhere.
  EXPECT_EQ(FontFace::OpenFile({folder, 0}, request), nullptr) << "a folder";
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
  // With heightIsCell the 16 pixels are the whole cell, so the ascent must fit inside it.
  EXPECT_EQ(byCell->CellHeight(), 16);
  EXPECT_LT(byCell->Ascent(), 16);

  FontRequest character;
  character.pixelHeight = 16;
  // Here the 16 pixels are the character height, so the cell reported must be larger.
  std::unique_ptr<FontFace> byCharacter = FontFace::Open(character);
  ASSERT_NE(byCharacter, nullptr);
  EXPECT_GT(byCharacter->CellHeight(), 16) << "the cell adds room for accents and descenders";

  const Glyph& m = byCharacter->GlyphOf('M');
  EXPECT_GT(m.advance, 0);
  EXPECT_GT(m.rows, 8);
  EXPECT_LE(m.top, byCharacter->Ascent());
  // The same address on a second call shows glyphs are kept in the face and references stay valid.
  EXPECT_EQ(&byCharacter->GlyphOf('M'), &m) << "rendered once";
  EXPECT_EQ(byCharacter->GlyphOf(' ').coverage.size(), 0u);
}

TEST(FontFace, SizedByCapitalsTheCapitalsHaveThatManyRows) {
  struct Case {
    int capHeight;
    bool bold;
    int outlineWidth;
  };
  for (const Case& c : {Case{12, false, 1}, Case{12, true, 1}, Case{16, false, 1},
                        Case{22, false, 2}, Case{40, true, 3}}) {
    FontRequest request;
    request.family = "ARIAL";
    request.capHeight = c.capHeight;
    request.bold = c.bold;
    std::unique_ptr<FontFace> font = FontFace::Open(request);
    ASSERT_NE(font, nullptr);
    const Glyph& h = font->GlyphOf('H');
    // Hinting may snap the capitals past the wanted height by a row, never short of it.
    EXPECT_GE(h.rows, c.capHeight) << c.capHeight << (c.bold ? " bold" : "");
    EXPECT_LE(h.rows, c.capHeight + 1) << c.capHeight << (c.bold ? " bold" : "");
    // CapHeight reports the rows of a rendered H, whatever the hinting gave.
    EXPECT_EQ(font->CapHeight(), h.rows);
    EXPECT_GT(font->CellHeight(), h.rows) << "the cell holds descenders too";
    // The cases expect the width to step from 1 at 12 and 16 rows, to 2 at 22, to 3 at 40.
    EXPECT_EQ(font->OutlineWidth(), c.outlineWidth) << c.capHeight;
  }
}

TEST(FontFace, TheOutlineSpreadsEveryLetterByItsWidth) {
  FontRequest request;
  request.capHeight = 22;
  std::unique_ptr<FontFace> font = FontFace::Open(request);
  ASSERT_NE(font, nullptr);
  const int w = font->OutlineWidth();
  ASSERT_EQ(w, 2);
  const Glyph& i = font->GlyphOf('I');
  const int outlineWidth = i.width + 2 * w;
  ASSERT_EQ(i.outline.size(), static_cast<size_t>(outlineWidth) * (i.rows + 2 * w));
  // Under every inked pixel and w pixels to each side of it the outline is at least as strong.
  for (int y = 0; y < i.rows; ++y)
    for (int x = 0; x < i.width; ++x) {
      const uint8_t c = i.coverage[static_cast<size_t>(y) * i.width + x];
      // Offsets of w in both axes map a glyph pixel into the padded outline, and dx checks w to
      // each side.
      for (int dx : {-w, 0, w})
        EXPECT_GE(i.outline[static_cast<size_t>(y + w) * outlineWidth + x + w + dx], c);
    }
  // Its corners stay clear: the brush is round, not square.
  EXPECT_EQ(i.outline[0], 0);
  // A space has no ink, so it gets no outline either.
  EXPECT_TRUE(font->GlyphOf(' ').outline.empty());
}

TEST(FontFace, SizesBeyondAnyScreenAreCapped) {
  FontRequest request;
  request.pixelHeight = 1 << 30;
  std::unique_ptr<FontFace> font = FontFace::Open(request);
  ASSERT_NE(font, nullptr);
  // A request for 1 << 30 pixels still opens, with its cell capped at 2048.
  EXPECT_LE(font->CellHeight(), 2048);
}

}  // namespace
