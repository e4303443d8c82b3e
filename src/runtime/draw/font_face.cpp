#include "runtime/draw/font_face.h"

#include <ft2build.h>
#include FT_FREETYPE_H
#include FT_SYNTHESIS_H
#include FT_TRUETYPE_TABLES_H

#include <algorithm>
#include <cmath>

#include "runtime/base/whole_file.h"
#include "runtime/draw/readable_text.h"
#include "runtime/platform/font_files.h"
#include "runtime/platform/system_file.h"

namespace {

// Glyph bitmaps grow with the square of the size; beyond this they cost more memory than
// any screen can show.
constexpr int kLargestPixelHeight = 1024;
// The widest dark edge around letters: four pixels part 48-pixel capitals from any picture,
// and a wider edge costs more to spread than it adds.
constexpr int kWidestOutline = 4;
// The largest font file opened: collections of East Asian faces reach a few dozen MiB, and
// the file is read piece by piece, never held whole.
constexpr std::uint64_t kLargestFontFile = 1024 * kMebibyte;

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

// The outline of a letter: every pixel takes the strongest coverage within `width` of it
// (a round brush), so the dark edge is as soft as the letter's own edge.
void SpreadOutline(Glyph& glyph, int width) {
  if (glyph.coverage.empty() || width < 1) return;
  const int w = glyph.width + 2 * width, h = glyph.rows + 2 * width;
  glyph.outline.assign(static_cast<size_t>(w) * h, 0);
  const int reach = width * width + width;  // a radius of width + 1/2, squared
  for (int y = 0; y < glyph.rows; ++y) {
    for (int x = 0; x < glyph.width; ++x) {
      const uint8_t c = glyph.coverage[static_cast<size_t>(y) * glyph.width + x];
      if (c == 0) continue;
      for (int dy = -width; dy <= width; ++dy) {
        for (int dx = -width; dx <= width; ++dx) {
          if (dx * dx + dy * dy > reach) continue;
          uint8_t& o = glyph.outline[static_cast<size_t>(y + width + dy) * w + (x + width + dx)];
          o = std::max(o, c);
        }
      }
    }
  }
}

// FreeType reads the font through the program's own files: its own opening takes a narrow
// path, which on Windows cannot name a font in a folder whose name the code page lacks (the
// game's own font in such an install folder, a player's fonts under such a user name).
// A call with no bytes asked is a seek, and answers 0 when it succeeded.
unsigned long ReadFontBytes(FT_Stream stream, unsigned long offset, unsigned char* buffer,
                            unsigned long count) {
  SystemFile& file = *static_cast<SystemFile*>(stream->descriptor.pointer);
  if (!file.SeekTo(offset)) return count == 0 ? 1 : 0;
  unsigned long done = 0;
  while (done < count) {
    const long long got = file.Read(buffer + done, count - done);
    if (got <= 0) break;
    done += static_cast<unsigned long>(got);
  }
  return done;
}

}  // namespace

struct FontFace::FaceHandle {
  SystemFile file;
  FT_StreamRec stream{};
  FT_Face face = nullptr;
  ~FaceHandle() {
    if (face) FT_Done_Face(face);
  }

  bool Open(FT_Library library, const FontFile& font) {
    std::string reason;
    file = OpenRegularFile(font.path, kLargestFontFile, reason);
    if (!file.IsOpen()) return false;
    stream.size = static_cast<unsigned long>(file.Facts().size);
    stream.descriptor.pointer = &file;
    stream.read = ReadFontBytes;
    FT_Open_Args args{};
    args.flags = FT_OPEN_STREAM;
    args.stream = &stream;
    return FT_Open_Face(library, &args, font.index, &face) == 0;
  }
};

FontFace::~FontFace() = default;

std::unique_ptr<FontFace> FontFace::Open(const FontRequest& request) {
  FontFile file;
  if (!FindFontFile(request.family, request.bold, request.italic, file)) return nullptr;
  return OpenFile(file, request);
}

std::unique_ptr<FontFace> FontFace::OpenFile(const FontFile& file, const FontRequest& request) {
  FT_Library library = Library();
  if (!library) return nullptr;
  std::unique_ptr<FontFace> font(new FontFace());
  font->face_ = std::make_unique<FaceHandle>();
  if (!font->face_->Open(library, file)) return nullptr;
  FT_Face face = font->face_->face;
  if (!FT_IS_SCALABLE(face)) return nullptr;
  if (face->family_name) font->familyName_ = face->family_name;

  font->emboldenMissingWeight_ = request.bold && !(face->style_flags & FT_STYLE_FLAG_BOLD);
  font->slantMissingItalic_ = request.italic && !(face->style_flags & FT_STYLE_FLAG_ITALIC);
  font->proofQuality_ = request.proofQuality;
  font->underlined_ = request.underline;
  font->struckOut_ = request.strikeOut;

  auto cellAt = [&](int pixels, int& ascent) {
    FT_Set_Pixel_Sizes(face, 0, static_cast<FT_UInt>(pixels));
    ascent = WholePixelsUp(face->size->metrics.ascender);
    return ascent + WholePixelsUp(-face->size->metrics.descender);
  };
  if (request.capHeight > 0) {
    // Capital letters stand about seven tenths of the size; hinting snaps them by a row
    // either way, so the size is found by rendering, from a little below the estimate up.
    const int wanted = std::min(request.capHeight, kLargestPixelHeight);
    int pixels = std::max(1, wanted * 4 / 3 - 2);
    while (pixels < kLargestPixelHeight && font->CapHeightAt(pixels) < wanted) ++pixels;
    font->cellHeight_ = cellAt(pixels, font->ascent_);
  } else {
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
  }
  font->capHeight_ = font->CapHeightAt(static_cast<int>(face->size->metrics.y_ppem));
  cellAt(static_cast<int>(face->size->metrics.y_ppem), font->ascent_);
  font->outlineWidth_ = std::clamp((font->capHeight_ + kReadableCapHeight / 2) / kReadableCapHeight,
                                   1, kWidestOutline);
  font->lineHeight_ = std::max(font->cellHeight_, font->InkHeight()) + 2 * font->outlineWidth_;

  const FT_Fixed yScale = face->size->metrics.y_scale;
  const FT_Pos em = face->size->metrics.y_ppem;
  int lineThickness = std::max(1, WholePixelsNearest(FT_MulFix(face->underline_thickness, yScale)));
  int underlineDepth = std::max(1,
                                WholePixelsNearest(-FT_MulFix(face->underline_position, yScale)));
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
    SpreadOutline(*slot, outlineWidth_);
  }
  return *slot;
}

int FontFace::InkHeight() {
  FT_Face face = face_->face;
  const FT_Int32 target = proofQuality_ ? FT_LOAD_TARGET_LIGHT : FT_LOAD_TARGET_NORMAL;
  int above = 0, below = 0;
  for (int byte = 0x20; byte <= 0xFF; ++byte) {
    const FT_UInt index = FT_Get_Char_Index(face, CodePointOf(static_cast<unsigned char>(byte)));
    if (FT_Load_Glyph(face, index, FT_LOAD_DEFAULT | target) != 0) continue;
    const FT_Glyph_Metrics& m = face->glyph->metrics;
    if (m.height == 0) continue;
    above = std::max(above, WholePixelsUp(m.horiBearingY));
    below = std::max(below, WholePixelsUp(m.height - m.horiBearingY));
  }
  // A weight or slant made up by FreeType thickens the letters a little beyond their metrics.
  const int madeUp = (emboldenMissingWeight_ || slantMissingItalic_) ? 2 : 0;
  return above + below + madeUp;
}

int FontFace::CapHeightAt(int pixels) {
  FT_Set_Pixel_Sizes(face_->face, 0, static_cast<FT_UInt>(pixels));
  Glyph capital;
  Render('H', capital);
  return capital.rows;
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
    std::copy(from, from + glyph.width,
              glyph.coverage.begin() + static_cast<ptrdiff_t>(row) * glyph.width);
  }
}
