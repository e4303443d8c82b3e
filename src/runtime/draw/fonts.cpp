/*
 * Turns font numbers, sizes and flag bits into FontRequests and keeps the opened faces in a
 * numbered table that FindFont reads. OpenFont sets the request's style from the flags and puts
 * the face under its number, answering 0 when no face opens. DefaultFont and ReadableFont keep
 * their own faces outside the table, so clearing the table leaves them.
 */
#include "runtime/draw/fonts.h"

#include <algorithm>
#include <cstdint>

#include "runtime/base/nearest.h"
#include "runtime/base/numbered_table.h"
#include "runtime/draw/font_table.h"

namespace {

constexpr int kUnderline = 0x4;
constexpr int kStrikeOut = 0x8;
constexpr int kProofQuality = 0x10;
constexpr int kBold = 0x100;
constexpr int kItalic = 0x200;
constexpr int kDefaultCellHeight = 16;
constexpr float kPixelsPerInch = 96;
constexpr float kPointsPerInch = 72;

NumberedTable<FontFace>& FontTable() {
  static NumberedTable<FontFace> table;
  return table;
}

// Flag bits outside the five named ones are ignored.
int OpenFont(int font, FontRequest& request, int flags) {
  request.bold = flags & kBold;
  request.italic = flags & kItalic;
  request.underline = flags & kUnderline;
  request.strikeOut = flags & kStrikeOut;
  request.proofQuality = flags & kProofQuality;
  std::unique_ptr<FontFace> face = FontFace::Open(request);
  if (!face) return 0;
  return FontTable().Put(font, std::move(face));
}

}  // namespace

FontFace* FindFont(int font) { return FontTable().Find(font); }

FontFace* DefaultFont() {
  // Built once, on the first call: if that open fails, the default stays nullptr for the rest of
  // the run.
  static std::unique_ptr<FontFace> font = [] {
    FontRequest request;
    request.pixelHeight = kDefaultCellHeight;
    request.heightIsCell = true;
    request.bold = true;
    return FontFace::Open(request);
  }();
  return font.get();
}

FontFace* ReadableFont(int capHeight) {
  // One size at a time: the screen has one size, and a new one asks again.
  static std::unique_ptr<FontFace> font;
  static int fontCapHeight = 0;
  capHeight = std::max(capHeight, 1);
  // A failed open leaves font null, so the next call tries again; meanwhile the default font
  // answers.
  if (!font || fontCapHeight != capHeight) {
    FontRequest request;
    request.capHeight = capHeight;
    request.bold = true;
    font = FontFace::Open(request);
    fontCapHeight = capHeight;
  }
  return font ? font.get() : DefaultFont();
}

// Only the numbered table is emptied; the default and readable faces live on.
void InitFontTable() { FreeAllFonts(); }

int LoadFontFace(int font, const std::string& faceName, float size, int flags) {
  FontRequest request;
  request.family = faceName;
  // A positive size asks for the character height in points; a negative one (a negative
  // font height turned round) for the cell height; none at all for the default cell.
  const int height = Nearest(-(size * kPixelsPerInch / kPointsPerInch));
  // For example 12 points gives -(12 x 96 / 72) = -16, a character height of 16 pixels; a size of
  // -12 gives 16, a 16-pixel cell.
  if (height < 0) {
    request.pixelHeight = -std::max(height, -INT32_MAX);  // INT32_MIN: a size beyond range
  } else {
    request.pixelHeight = height > 0 ? height : kDefaultCellHeight;
    request.heightIsCell = true;
  }
  return OpenFont(font, request, flags);
}

int LoadFontFaceByCapHeight(int font, const std::string& faceName, int capHeight, int flags) {
  FontRequest request;
  request.family = faceName;
  // Raising the cap height to at least 1 keeps the request on the cap-height path, which ignores
  // pixelHeight.
  request.capHeight = std::max(capHeight, 1);
  return OpenFont(font, request, flags);
}

int LoadFontFacePlain(int font, const std::string& faceName, float size) {
  return LoadFontFace(font, faceName, size, 0);
}

int FontExists(int font) { return FindFont(font) ? 1 : 0; }

void FreeFont(int font) { FontTable().Remove(font); }

void FreeAllFonts() { FontTable().Clear(); }
