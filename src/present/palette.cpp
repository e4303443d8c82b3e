#include <algorithm>
#include <string>

#include "present/overlay_colours.h"
#include "present/overlays.h"
#include "runtime/base/nearest.h"
#include "runtime/base/text.h"
#include "runtime/draw/drawing2d.h"
#include "runtime/draw/quads.h"
#include "state/engine_state.h"
#include "state/object_limits.h"
#include "world/build_mode.h"
#include "world/screen_mapping.h"
#include "world/tile_catalogue.h"

namespace {

int TypeQuad(int type) {
  if (!IsBrushType(type)) return 0;
  return engine.typeQuad[type];
}

// The name the tile type list gives the type; its number when the list named none.
std::string TypeLabel(int type) {
  const std::vector<std::string>& names = TileTypeNames();
  if (type >= 0 && type < static_cast<int>(names.size()) && !names[type].empty())
    return names[type];
  return IntToText(type);
}

// The longest start of the text that fits in `width` pixels in the pass's font; measured
// from the start, so a long name costs no more than the letters that fit.
std::string CutToWidth(const std::string& text, int width) {
  size_t length = 0;
  while (length < text.size() && TextWidth(text.substr(0, length + 1)) <= width) ++length;
  return text.substr(0, length);
}

// Neighbouring labels keep a small gap, so that the cut names do not run together.
constexpr int kLabelGap = 4;

void DrawTypeName(int x, int type) {
  if (!BeginDrawing(BackBufferDrawTarget())) return;
  SetDrawingFlags(1);
  DrawTextAt(x, engine.config.guiTop,
             CutToWidth(TypeLabel(type), engine.config.guiObjectSize - kLabelGap), OverlayYellow(),
             OverlayBlack());
  EndDrawing();
}

// The whole name of the item under the pointer, on a dark box just below the strip, kept
// on the screen.
void DrawPointedName() {
  const int type = PaletteItemAt(engine.input.mouseX, engine.input.mouseY);
  if (type < 0 || !BeginDrawing(BackBufferDrawTarget())) return;
  SetDrawingFlags(1);
  const std::string name = TypeLabel(type);
  const int width = TextWidth(name);
  const int x = std::max(0,
                         std::min(engine.paletteX[type], engine.screen.screenPixelWidth - width));
  const int y = engine.config.guiTop + engine.config.guiObjectSize;
  FillBox(x, y, width, TextLineHeight(), OverlayBlack());
  DrawTextAt(x, y, name, OverlayYellow(), OverlayBlack());
  EndDrawing();
}

}  // namespace

void DrawPalette() {
  if (engine.config.useBgBox == 1 && BeginDrawing(BackBufferDrawTarget())) {
    FillBox(engine.config.guiHeight, engine.config.guiTop, Nearest(engine.config.screenWidth),
            engine.config.guiObjectSize, OverlayTeal());
    EndDrawing();
  }
  BeginQuadBatch();
  int last = std::min(engine.editor.paletteLast, static_cast<int>(engine.paletteX.size()) - 1);
  for (int i = std::max(engine.editor.paletteFirst, 0); i <= last; ++i) {
    int quad = TypeQuad(i);
    if (!QuadExists(quad)) continue;
    int x = (i - engine.editor.paletteFirst) * engine.config.guiObjectSize;
    ResizeQuad(quad, engine.config.guiObjectSize, engine.config.guiObjectSize);
    DrawQuadFull(quad, x, engine.config.guiTop);
    DrawTypeName(x, i);
    engine.paletteX[i] = x;
    engine.guiHeight2 = x;
  }
  EndQuadBatch();
  DrawPointedName();
}

void DrawPaletteCursor() {
  int quad = TypeQuad(engine.editor.selectedType);
  if (!QuadExists(quad)) return;
  BeginQuadBatch();
  DrawQuadFull(quad, engine.input.mouseX, engine.input.mouseY);
  EndQuadBatch();
}

// The brush belongs to the editor: the type picked there stays selected when F9 returns to
// the game, where it would otherwise follow the pointer over the world.
void DrawTypePointer() {
  int type = engine.editor.selectedType;
  if (engine.config.buildMode == 0 || !IsBrushType(type) || !QuadExists(engine.typeQuad[type]))
    return;
  int quad = engine.typeQuad[type];
  const ScreenSize size = SizeOnScreen(engine.typeWidth[type], engine.typeHeight[type]);
  ResizeQuad(quad, Nearest(size.width), Nearest(size.height));
  BeginQuadBatch();
  DrawQuadFull(quad, engine.input.mouseX, engine.input.mouseY);
  EndQuadBatch();
}
