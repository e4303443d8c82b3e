#include <algorithm>

#include "present/overlay_colours.h"
#include "present/overlays.h"
#include "runtime/base/nearest.h"
#include "runtime/base/text.h"
#include "runtime/draw/drawing2d.h"
#include "runtime/draw/quads.h"
#include "state/engine_state.h"
#include "state/object_limits.h"
#include "world/screen_mapping.h"

namespace {

int TypeQuad(int type) {
  if (!IsBrushType(type)) return 0;
  return engine.typeQuad[type];
}

void DrawTypeNumber(int x, int type) {
  if (!BeginDrawing(BackBufferDrawTarget())) return;
  SetDrawingFlags(1);
  DrawTextAt(x, engine.guiTop, IntToText(type), OverlayYellow(), OverlayBlack());
  EndDrawing();
}

}  // namespace

void DrawPalette() {
  if (engine.useBgBox == 1 && BeginDrawing(BackBufferDrawTarget())) {
    FillBox(engine.guiHeight, engine.guiTop, Nearest(engine.screenWidth), engine.guiObjectSize,
            OverlayTeal());
    EndDrawing();
  }
  BeginQuadBatch();
  int last = std::min(engine.paletteLast, static_cast<int>(engine.paletteX.size()) - 1);
  for (int i = std::max(engine.paletteFirst, 0); i <= last; ++i) {
    int quad = TypeQuad(i);
    if (!QuadExists(quad)) continue;
    int x = (i - engine.paletteFirst) * engine.guiObjectSize;
    ResizeQuad(quad, engine.guiObjectSize, engine.guiObjectSize);
    DrawQuadFull(quad, x, engine.guiTop);
    DrawTypeNumber(x, i);
    engine.paletteX[i] = x;
    engine.guiHeight2 = x;
  }
  EndQuadBatch();
}

void DrawPaletteCursor() {
  int quad = TypeQuad(engine.selectedType);
  if (!QuadExists(quad)) return;
  BeginQuadBatch();
  DrawQuadFull(quad, engine.mouseX, engine.mouseY);
  EndQuadBatch();
}

void DrawTypePointer() {
  int type = engine.selectedType;
  if (!IsBrushType(type) || !QuadExists(engine.typeQuad[type])) return;
  int quad = engine.typeQuad[type];
  const ScreenSize size = SizeOnScreen(engine.typeWidth[type], engine.typeHeight[type]);
  ResizeQuad(quad, Nearest(size.width), Nearest(size.height));
  BeginQuadBatch();
  DrawQuadFull(quad, engine.mouseX, engine.mouseY);
  EndQuadBatch();
}
