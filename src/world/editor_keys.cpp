/*
 * Reads the keys each pass. EditorKeys polls once, flips between editor and game on the editor
 * key, and then hands that same poll to either the editor commands or GameKeys. The editor
 * commands shift all objects by one brush size, save, load, clear, undo, redo, page the palette
 * and move the layer being edited.
 */
#include <algorithm>

#include "runtime/base/nearest.h"
#include "runtime/input/actions.h"
#include "runtime/input/keyboard.h"
#include "state/engine_state.h"
#include "state/object_limits.h"
#include "state/wrap_arithmetic.h"
#include "world/build_mode.h"
#include "world/game_keys.h"
#include "world/screen_mapping.h"
#include "world/world_files.h"

namespace {

// The brush as the screen shows it (it is kept in design pixels).
ScreenSize Brush() {
  const int t = engine.editor.selectedType;
  // A type that is not a brush type gives a size of zero, so the shift keys then move nothing.
  return IsBrushType(t) ? SizeOnScreen(engine.typeWidth[t], engine.typeHeight[t]) : ScreenSize{};
}
float BrushWidth() { return Brush().width; }
float BrushHeight() { return Brush().height; }

void EditorCommandKeys() {
  if (ActionLetGo(GameAction::kEditorShiftRight)) {
    // The shift is the brush size on screen, rounded: a brush 32.4 pixels wide shifts by 32.
    engine.editor.editorShift = Nearest(BrushWidth());
    ShiftObjectsX();
  }
  if (ActionLetGo(GameAction::kEditorShiftLeft)) {
    // Left and up negate the size through WrapSub(0, n), so even the most negative int wraps
    // instead of being undefined.
    engine.editor.editorShift = WrapSub(0, Nearest(BrushWidth()));
    ShiftObjectsX();
  }
  if (ActionLetGo(GameAction::kEditorShiftUp)) {
    engine.editor.editorShift = WrapSub(0, Nearest(BrushHeight()));
    ShiftObjectsY();
  }
  if (ActionLetGo(GameAction::kEditorShiftDown)) {
    engine.editor.editorShift = Nearest(BrushHeight());
    ShiftObjectsY();
  }
  if (ActionLetGo(GameAction::kEditorSave)) SaveDevWorld();
  if (ActionLetGo(GameAction::kEditorLoad)) LoadDevWorld();
  if (ActionLetGo(GameAction::kEditorClear)) RemoveAllObjects();
  if (ActionLetGo(GameAction::kEditorUndo)) UndoObject();
  if (ActionLetGo(GameAction::kEditorRedo)) RedoObject();
  if (ActionLetGo(GameAction::kPause)) ToggleSimulation();
  if (ActionLetGo(GameAction::kPaletteNext)) engine.editor.paletteFirst += 1;
  if (ActionLetGo(GameAction::kPalettePrevious))
    engine.editor.paletteFirst = std::max(0, engine.editor.paletteFirst - 1);
  if (ActionLetGo(GameAction::kLayerUp) && engine.editor.currentLayer < kMaxLayer) {
    engine.editor.currentLayer += 1;
    // topLayer is raised to keep it at least as high as any layer the editor has reached.
    engine.world.topLayer = std::max(engine.world.topLayer, engine.editor.currentLayer);
  }
  if (ActionLetGo(GameAction::kLayerDown) && engine.editor.currentLayer >= 1)
    engine.editor.currentLayer -= 1;
}

}  // namespace

void EditorKeys() {
  PollKeys();
  // The mode flips before the checks below, so the mode just entered runs in this same pass. A
  // buildMode other than 0 or 1 runs neither.
  if (ActionLetGo(GameAction::kEditor)) engine.config.buildMode = 1 - engine.config.buildMode;
  if (engine.config.buildMode == 1) EditorCommandKeys();
  if (engine.config.buildMode == 0) GameKeys();
  if (ActionLetGo(GameAction::kPause)) ToggleSimulation();
}
