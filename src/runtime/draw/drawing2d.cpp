#include "runtime/draw/drawing2d.h"

#include <algorithm>
#include <cstdint>
#include <vector>

#include "runtime/draw/font_table.h"
#include "runtime/draw/coverage_blend.h"
#include "runtime/draw/fonts.h"
#include "runtime/draw/quad_batch.h"
#include "runtime/draw/readable_text.h"
#include "runtime/screen/framebuffer.h"

namespace {

constexpr int kBackBufferTarget = 1;
constexpr int kTransparentText = 1;
constexpr int kInvertingPen = 2;
constexpr int kOutlinedBoxes = 4;
constexpr int kDefaultFont = -1;
// Not a number of the font table: the readable face for the frame being drawn.
constexpr int kReadableFont = INT32_MIN;
// The edge around every letter: dark enough to part the text from any picture.
constexpr uint32_t kOutlinePixel = 0x000000;

// The back buffer as a drawing target, and the pass drawing on it. The engine draws from
// one thread.
struct DrawingState {
  bool targetHeld = false;
  bool passOpen = false;
  int flags = 0;
  int font = kDefaultFont;
};

DrawingState& State() {
  static DrawingState state;
  return state;
}

// The frame, ready for 2D drawing on top of every quad drawn so far; nullptr outside a pass.
Framebuffer* PassFrame() {
  if (!State().passOpen) return nullptr;
  RasterizeRecordedQuads();
  Framebuffer& frame = BackBuffer();
  return frame.pixels.empty() ? nullptr : &frame;
}

// Applies op to every pixel of [x0, x1) x [y0, y1) that lies on the frame.
template <class Op>
void ForEachPixel(Framebuffer& frame, int64_t x0, int64_t y0, int64_t x1, int64_t y1, Op op) {
  x0 = std::max<int64_t>(x0, 0);
  y0 = std::max<int64_t>(y0, 0);
  x1 = std::min<int64_t>(x1, frame.width);
  y1 = std::min<int64_t>(y1, frame.height);
  for (int64_t y = y0; y < y1; ++y) {
    uint32_t* row = &frame.pixels[static_cast<size_t>(y) * frame.width];
    for (int64_t x = x0; x < x1; ++x) op(row[x]);
  }
}

// The pixels [x0, x1) x [y0, y1) that drawing may change.
struct Clip {
  int64_t x0 = 0, y0 = 0, x1 = INT64_MAX, y1 = INT64_MAX;
};

// Blends a coverage bitmap of width x rows, its top-left corner at (left, top), in one colour,
// within the clip and the frame.
void DrawCoverage(Framebuffer& frame, const std::vector<uint8_t>& coverage, int width, int rows,
                  int64_t left, int64_t top, uint32_t colour, const Clip& clip = {}) {
  if (coverage.empty()) return;
  const int64_t x0 = std::max<int64_t>({left, clip.x0, 0});
  const int64_t x1 = std::min<int64_t>({left + width, clip.x1, frame.width});
  const int64_t y0 = std::max<int64_t>({top, clip.y0, 0});
  const int64_t y1 = std::min<int64_t>({top + rows, clip.y1, frame.height});
  if (x0 >= x1) return;
  for (int64_t y = y0; y < y1; ++y) {
    const uint8_t* line = &coverage[static_cast<size_t>((y - top) * width + (x0 - left))];
    uint32_t* row = &frame.pixels[static_cast<size_t>(y) * frame.width + x0];
    BlendCoverageRow(row, line, x1 - x0, colour);
  }
}

// The pass's font: the selected one, else the system font (also for a font freed during
// the pass).
FontFace* PassFont() {
  if (State().font == kReadableFont) {
    const Framebuffer& frame = BackBuffer();
    return ReadableFont(ReadableCapHeight(frame.width, frame.height));
  }
  FontFace* font = FindFont(State().font);
  return font ? font : DefaultFont();
}

}  // namespace

void InitDrawing2D() { State() = DrawingState{}; }

int BackBufferDrawTarget() {
  DrawingState& state = State();
  if (state.targetHeld || BackBuffer().pixels.empty()) return 0;
  state.targetHeld = true;
  return kBackBufferTarget;
}

int BeginDrawing(int target) {
  DrawingState& state = State();
  if (target != kBackBufferTarget || !state.targetHeld) return 0;
  state.passOpen = true;
  state.flags = 0;
  state.font = kDefaultFont;
  return 1;
}

void SetDrawingFlags(int flags) {
  if (State().passOpen) State().flags = flags;
}

// The selected font belongs to the drawing pass, so it lives here with the pass.
void SelectDrawingFont(int font) {
  if (State().passOpen) State().font = font;
}

void SelectReadableFont() {
  if (State().passOpen) State().font = kReadableFont;
}

int TextWidth(const std::string& text) {
  if (!State().passOpen) return 0;
  FontFace* font = PassFont();
  if (!font) return 0;
  int64_t width = 0;
  for (unsigned char byte : text) width += font->GlyphOf(byte).advance;
  return static_cast<int>(std::min<int64_t>(width, INT32_MAX));
}

int TextLineHeight() {
  if (!State().passOpen) return 0;
  FontFace* font = PassFont();
  return font ? font->LineHeight() : 0;
}

int DrawTextAt(int x, int y, const std::string& text, int textColour, int backgroundColour) {
  Framebuffer* frame = PassFrame();
  if (!frame || text.empty()) return x;
  FontFace* font = PassFont();
  if (!font) return x;

  int64_t width = 0;
  for (unsigned char byte : text) width += font->GlyphOf(byte).advance;
  const int64_t right = static_cast<int64_t>(x) + width;
  const int64_t cellBottom = static_cast<int64_t>(y) + font->CellHeight();
  const uint32_t ink = PixelFromColour(textColour);
  if (!(State().flags & kTransparentText)) {
    const uint32_t paper = PixelFromColour(backgroundColour);
    ForEachPixel(*frame, x, y, right, cellBottom, [paper](uint32_t& p) { p = paper; });
  }
  // Every outline first, then every letter: a letter's edge never covers its neighbour. On
  // an opaque background the edge stays inside the background's box.
  const int64_t baseline = static_cast<int64_t>(y) + font->Ascent();
  const int edge = font->OutlineWidth();
  Clip edgeClip;
  if (!(State().flags & kTransparentText)) edgeClip = {x, y, right, cellBottom};
  int64_t pen = x;
  for (unsigned char byte : text) {
    const Glyph& glyph = font->GlyphOf(byte);
    DrawCoverage(*frame, glyph.outline, glyph.width + 2 * edge, glyph.rows + 2 * edge,
                 pen + glyph.left - edge, baseline - glyph.top - edge, kOutlinePixel, edgeClip);
    pen += glyph.advance;
  }
  pen = x;
  for (unsigned char byte : text) {
    const Glyph& glyph = font->GlyphOf(byte);
    DrawCoverage(*frame, glyph.coverage, glyph.width, glyph.rows, pen + glyph.left,
                 baseline - glyph.top, ink);
    pen += glyph.advance;
  }
  auto rule = [&](CellLine line) {
    const int64_t top = int64_t{y} + line.top;
    ForEachPixel(*frame, x, top, right, top + line.thickness, [ink](uint32_t& p) { p = ink; });
  };
  if (font->Underlined()) rule(font->Underline());
  if (font->StruckOut()) rule(font->StrikeOut());
  return static_cast<int>(std::clamp<int64_t>(right, INT32_MIN, INT32_MAX));
}

void FillBox(int x, int y, int width, int height, int colour) {
  Framebuffer* frame = PassFrame();
  if (!frame) return;
  const uint32_t pixel = PixelFromColour(colour);
  if (width == 1 && height == 1) {
    // A single pixel is set as it is, whatever the pen and the outline mode.
    if (x >= 0 && x < frame->width && y >= 0 && y < frame->height)
      frame->pixels[static_cast<size_t>(y) * frame->width + x] = pixel;
    return;
  }
  const int64_t x0 = std::min<int64_t>(x, int64_t{x} + width),
                x1 = std::max<int64_t>(x, int64_t{x} + width);
  const int64_t y0 = std::min<int64_t>(y, int64_t{y} + height),
                y1 = std::max<int64_t>(y, int64_t{y} + height);
  if (x0 == x1 || y0 == y1) return;
  auto paint = [&](int64_t left, int64_t top, int64_t right, int64_t bottom) {
    if (State().flags & kInvertingPen) {
      ForEachPixel(*frame, left, top, right, bottom, [](uint32_t& p) { p ^= 0xFFFFFF; });
    } else {
      ForEachPixel(*frame, left, top, right, bottom, [pixel](uint32_t& p) { p = pixel; });
    }
  };
  if (!(State().flags & kOutlinedBoxes) || x1 - x0 <= 2 || y1 - y0 <= 2) {
    paint(x0, y0, x1, y1);
    return;
  }
  // The border as four strips that never overlap, so an inverting pen inverts each once.
  paint(x0, y0, x1, y0 + 1);
  paint(x0, y1 - 1, x1, y1);
  paint(x0, y0 + 1, x0 + 1, y1 - 1);
  paint(x1 - 1, y0 + 1, x1, y1 - 1);
}

void EndDrawing() {
  DrawingState& state = State();
  state.passOpen = false;
  state.targetHeld = false;
}
