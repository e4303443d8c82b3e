#include "runtime/draw/font_face.h"

#include <ft2build.h>
#include FT_FREETYPE_H
#include FT_SYNTHESIS_H
#include FT_TRUETYPE_TABLES_H

#include <algorithm>
#include <cmath>

#include "runtime/platform/font_files.h"

namespace {

// Glyph bitmaps grow with the square of the size; beyond this they cost more memory than
// any screen can show.
constexpr int kLargestPixelHeight = 1024;

// Windows-1252 bytes 0x80..0x9F; the other bytes are their own code points.
constexpr char16_t kWindows1252High[32] = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0x008D, 0x017D, 0x008F, 0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178};

FT_ULong CodePointOf(unsigned char byte) {
  return (byte >= 0x80 && byte < 0xA0) ? kWindows1252High[byte - 0x80] : byte;
}

// One FreeType library for the process; it lives as long as the program, so no face can
// outlive it.
FT_Library Library() {
  static FT_Library library = [] {
    FT_Library made = nullptr;
    if (FT_Init_FreeType(&made) != 0) made = nullptr;
    return made;
  }();
  return library;
}

int WholePixelsUp(FT_Pos value26dot6) { return static_cast<int>((value26dot6 + 63) >> 6); }
int WholePixelsNearest(FT_Pos value26dot6) { return static_cast<int>((value26dot6 + 32) >> 6); }

}  // namespace

struct FontFace::FaceHandle {
  FT_Face face = nullptr;
  ~FaceHandle() {
    if (face) FT_Done_Face(face);
  }
};

FontFace::~FontFace() = default;

std::unique_ptr<FontFace> FontFace::Open(const FontRequest& request) {
  FT_Library library = Library();
  FontFile file;
  if (!library || !FindFontFile(request.family, request.bold, request.italic, file)) return nullptr;
  std::unique_ptr<FontFace> font(new FontFace());
  font->face_ = std::make_unique<FaceHandle>();
  if (FT_New_Face(library, file.path.c_str(), file.index, &font->face_->face) != 0) return nullptr;
  FT_Face face = font->face_->face;
  if (!FT_IS_SCALABLE(face)) return nullptr;
  if (face->family_name) font->familyName_ = face->family_name;

  auto cellAt = [&](int pixels, int& ascent) {
    FT_Set_Pixel_Sizes(face, 0, static_cast<FT_UInt>(pixels));
    ascent = WholePixelsUp(face->size->metrics.ascender);
    return ascent + WholePixelsUp(-face->size->metrics.descender);
  };
  const int height = std::clamp(request.pixelHeight, 1, kLargestPixelHeight);
  if (request.heightIsCell) {
    // The largest character height whose cell fits; the cell keeps the height asked for.
    int pixels = height;
    while (pixels > 1 && cellAt(pixels, font->ascent_) > height) --pixels;
    cellAt(pixels, font->ascent_);
    font->cellHeight_ = height;
  } else {
    font->cellHeight_ = cellAt(height, font->ascent_);
  }

  font->emboldenMissingWeight_ = request.bold && !(face->style_flags & FT_STYLE_FLAG_BOLD);
  font->slantMissingItalic_ = request.italic && !(face->style_flags & FT_STYLE_FLAG_ITALIC);
  font->proofQuality_ = request.proofQuality;
  font->underlined_ = request.underline;
  font->struckOut_ = request.strikeOut;

  const FT_Fixed yScale = face->size->metrics.y_scale;
  const FT_Pos em = face->size->metrics.y_ppem;
  int lineThickness = std::max(1, WholePixelsNearest(FT_MulFix(face->underline_thickness, yScale)));
  int underlineDepth = std::max(1, WholePixelsNearest(-FT_MulFix(face->underline_position, yScale)));
  font->underline_ = {font->ascent_ + underlineDepth - lineThickness / 2, lineThickness};
  const TT_OS2* os2 = static_cast<const TT_OS2*>(FT_Get_Sfnt_Table(face, FT_SFNT_OS2));
  int strikeHeight = os2 && os2->yStrikeoutPosition > 0
                         ? WholePixelsNearest(FT_MulFix(os2->yStrikeoutPosition, yScale))
                         : static_cast<int>(std::lround(em * 0.3));
  font->strikeOut_ = {font->ascent_ - strikeHeight, lineThickness};
  return font;
}

const Glyph& FontFace::GlyphOf(unsigned char byte) {
  std::lock_guard<std::mutex> lock(glyphLock_);
  std::unique_ptr<Glyph>& slot = glyphs_[byte];
  if (!slot) {
    slot = std::make_unique<Glyph>();
    Render(byte, *slot);
  }
  return *slot;
}

void FontFace::Render(unsigned char byte, Glyph& glyph) {
  FT_Face face = face_->face;
  const FT_UInt index = FT_Get_Char_Index(face, CodePointOf(byte));
  const FT_Int32 target = proofQuality_ ? FT_LOAD_TARGET_LIGHT : FT_LOAD_TARGET_NORMAL;
  if (FT_Load_Glyph(face, index, FT_LOAD_DEFAULT | target) != 0) return;
  FT_GlyphSlot slot = face->glyph;
  if (emboldenMissingWeight_) FT_GlyphSlot_Embolden(slot);
  if (slantMissingItalic_) FT_GlyphSlot_Oblique(slot);
  glyph.advance = WholePixelsNearest(slot->advance.x);
  if (FT_Render_Glyph(slot, FT_RENDER_MODE_NORMAL) != 0) return;
  const FT_Bitmap& bitmap = slot->bitmap;
  if (bitmap.pixel_mode != FT_PIXEL_MODE_GRAY) return;
  glyph.left = slot->bitmap_left;
  glyph.top = slot->bitmap_top;
  glyph.width = static_cast<int>(bitmap.width);
  glyph.rows = static_cast<int>(bitmap.rows);
  glyph.coverage.resize(static_cast<size_t>(glyph.width) * glyph.rows);
  for (int row = 0; row < glyph.rows; ++row) {
    const unsigned char* from = bitmap.buffer + static_cast<ptrdiff_t>(row) * bitmap.pitch;
    std::copy(from, from + glyph.width, glyph.coverage.begin() + static_cast<ptrdiff_t>(row) * glyph.width);
  }
}
