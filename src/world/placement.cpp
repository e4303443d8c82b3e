/*
 * Editing in free placement. PlaceObject appends the selected type as a new object at the pointer,
 * ScaleBrushByWheel resizes the selected brush, and PickPaletteType selects a type from the
 * palette row. They share engine.editor.selectedType, the per-type brush sizes typeWidth and
 * typeHeight, and the palette quads in typeQuad. placeLatch makes one press place one object: it
 * is set when an object is placed and cleared only while the button is up.
 */
#include <algorithm>
#include <cstdint>

#include "config/setting_keys.h"
#include "runtime/base/nearest.h"
#include "runtime/draw/quads.h"
#include "runtime/input/actions.h"
#include "state/engine_state.h"
#include "state/object_limits.h"
#include "world/build_mode.h"
#include "world/object_table.h"
#include "world/screen_mapping.h"

namespace {

bool SelectedTypeHasQuad() {
  return IsBrushType(engine.editor.selectedType) &&
         QuadExists(engine.typeQuad[engine.editor.selectedType]);
}

bool LeftButtonHeld() { return ActionPointerHeld(GameAction::kClick); }

}  // namespace

// The rows run from guiTop to guiTop + guiObjectSize - 1; the 64-bit difference cannot overflow
// for any y.
bool InPaletteRows(int y) {
  return y >= engine.config.guiTop &&
         int64_t{y} - engine.config.guiTop < engine.config.guiObjectSize;
}

void PlaceObject() {
  // Capped at the table's last index.
  int limit = std::min(engine.world.objectLimit, static_cast<int>(engine.objects.size()) - 1);
  // Objects are appended at lastObject + 1, so lastObject < limit keeps the new index within the
  // limit and the table.
  if (!engine.editor.placeLatch && SelectedTypeHasQuad() && !InPaletteRows(engine.input.mouseY) &&
      LeftButtonHeld() && engine.world.lastObject < limit) {
    int type = engine.editor.selectedType;
    engine.world.lastObject += 1;
    WorldObject& o = engine.objects[engine.world.lastObject];
    // The object shares the type's palette quad, so FreeOwnedQuads never frees it.
    o.quad = engine.typeQuad[type];
    o.type = type;
    o.x = engine.input.mouseX;
    o.y = engine.input.mouseY;
    o.fx = static_cast<float>(o.x);
    o.fy = static_cast<float>(o.y);
    // The brush is kept in design pixels; the object is placed at the size it shows.
    const ScreenSize size = SizeOnScreen(engine.typeWidth[type], engine.typeHeight[type]);
    o.width = size.width;
    o.height = size.height;
    CopyPlacedTypeIntoObject(engine.world.lastObject, type);
    o.layer = engine.editor.currentLayer;
    // A placed object must be seen: the layer walk only runs up to topLayer.
    if (engine.world.topLayer < o.layer) engine.world.topLayer = o.layer;
    // redoTop never stays below the newest object.
    if (engine.world.redoTop < engine.world.lastObject)
      engine.world.redoTop = engine.world.lastObject;
    engine.editor.placeLatch = true;
    engine.editor.editorUnsaved = true;
  }
  if (!LeftButtonHeld()) engine.editor.placeLatch = false;
}

void ScaleBrushByWheel() {
  if (!SelectedTypeHasQuad() || ActionPointerHeld(GameAction::kBrushHold)) return;
  float& w = engine.typeWidth[engine.editor.selectedType];
  float& h = engine.typeHeight[engine.editor.selectedType];
  float d = static_cast<float>(engine.input.mouseWheel);
  // The step is taken only if both sides stay above 1.
  if (h + d > 1 && w + d > 1) {
    // The old sizes are captured first, so the width's step uses the height from before the
    // change.
    float oldW = w, oldH = h;
    // Each side grows by d times its ratio to the other: w 20, h 10 and d 2 give h 11 and w 24.
    h = oldH + d * (oldH / oldW);
    w = oldW + d * (oldW / oldH);
  }
}

int PaletteItemAt(int x, int y) {
  if (!InPaletteRows(y)) return -1;
  int found = -1;
  int last = std::min(engine.editor.paletteLast, static_cast<int>(engine.paletteX.size()) - 1);
  // Edges do not count, because the tests are strict; where items overlap, the last one that
  // matches wins.
  for (int k = 0; k <= last; ++k) {
    int left = engine.paletteX[k];
    if (left < x && x < left + engine.config.guiObjectSize) found = k;
  }
  return found;
}

void PickPaletteType() {
  if (!LeftButtonHeld()) return;
  const int k = PaletteItemAt(engine.input.mouseX, engine.input.mouseY);
  if (k < 0) return;
  // The palette index is used directly as the type number.
  engine.editor.selectedType = k;
  if (engine.config.worldMode == world_mode::kFree && IsBrushType(k)) {
    const ScreenSize size = SizeOnScreen(engine.typeWidth[k], engine.typeHeight[k]);
    // The shared palette quad is resized to the brush's on-screen size, rounded to whole pixels.
    ResizeQuad(engine.typeQuad[k], Nearest(size.width), Nearest(size.height));
  }
}
