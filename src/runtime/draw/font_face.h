#pragma once
// One font: a FreeType face found through fontconfig, at one size, with its glyphs
// rendered once and kept.
#include <array>
#include <cstdint>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "runtime/platform/font_files.h"

struct FontRequest {
  std::string family;    // fontconfig resolves it; empty or unknown names get a sans face
  int pixelHeight = 16;  // the character height (em size), or the cell height, in pixels
  bool heightIsCell = false;
  // When above 0, overrides pixelHeight: the smallest size whose capital letters stand at
  // least this many rows of lit pixels high, so text is sized by what the eye reads.
  int capHeight = 0;
  bool bold = false;
  bool italic = false;
  bool underline = false;
  bool strikeOut = false;
  bool proofQuality = false;
};

// A rendered character: coverage 0..255, placed relative to the pen on the baseline.
struct Glyph {
  int left = 0;  // columns right of the pen
  int top = 0;   // rows above the baseline
  int width = 0;
  int rows = 0;
  int advance = 0;  // whole pixels the pen moves
  std::vector<uint8_t> coverage;
  // The dark edge around the letter: the coverage spread by the font's outline width on
  // every side, so its bitmap is (width + 2 w) x (rows + 2 w), placed w up and left.
  std::vector<uint8_t> outline;
};

// A horizontal line through the cell: rows [top, top + thickness) below the cell's top.
struct CellLine {
  int top = 0;
  int thickness = 0;
};

class FontFace {
 public:
  // The face that best fits the request, or nullptr when no face can be opened at all.
  static std::unique_ptr<FontFace> Open(const FontRequest& request);
  // The face in that file, sized as the request asks; nullptr when it cannot be opened.
  static std::unique_ptr<FontFace> OpenFile(const FontFile& file, const FontRequest& request);
  ~FontFace();

  const std::string& FamilyName() const { return familyName_; }
  int CellHeight() const { return cellHeight_; }
  int Ascent() const { return ascent_; }        // rows from the cell's top to the baseline
  int CapHeight() const { return capHeight_; }  // rows of lit pixels of a capital H
  // The width of the dark edge drawn around every letter: one pixel for text up to twice
  // the smallest readable size, growing with the letters beyond.
  int OutlineWidth() const { return outlineWidth_; }
  // The rows a line of any of the font's characters takes, outlines included: lines this far
  // apart never touch, accents and descenders included.
  int LineHeight() const { return lineHeight_; }
  bool Underlined() const { return underlined_; }
  bool StruckOut() const { return struckOut_; }
  CellLine Underline() const { return underline_; }
  CellLine StrikeOut() const { return strikeOut_; }

  // The glyph of one byte of text (Windows-1252), rendered on first use.
  const Glyph& GlyphOf(unsigned char byte);

 private:
  struct FaceHandle;
  FontFace() = default;
  void Render(unsigned char byte, Glyph& glyph);
  int CapHeightAt(int pixels);  // sets the face to that size
  int InkHeight();              // the rows from the highest mark to the lowest, at this size

  std::unique_ptr<FaceHandle> face_;
  std::string familyName_;
  int cellHeight_ = 0;
  int ascent_ = 0;
  int capHeight_ = 0;
  int outlineWidth_ = 1;
  int lineHeight_ = 0;
  bool emboldenMissingWeight_ = false;
  bool slantMissingItalic_ = false;
  bool proofQuality_ = false;
  bool underlined_ = false;
  bool struckOut_ = false;
  CellLine underline_;
  CellLine strikeOut_;
  std::mutex glyphLock_;
  std::array<std::unique_ptr<Glyph>, 256> glyphs_;
};
