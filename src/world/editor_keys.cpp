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
  const int t = engine.selectedType;
  return IsBrushType(t) ? SizeOnScreen(engine.typeWidth[t], engine.typeHeight[t]) : ScreenSize{};
}
float BrushWidth() { return Brush().width; }
float BrushHeight() { return Brush().height; }

void EditorCommandKeys() {
  if (ActionLetGo(GameAction::kEditorShiftRight)) {
    engine.editorShift = Nearest(BrushWidth());
    ShiftObjectsX();
  }
  if (ActionLetGo(GameAction::kEditorShiftLeft)) {
    engine.editorShift = WrapSub(0, Nearest(BrushWidth()));
    ShiftObjectsX();
  }
  if (ActionLetGo(GameAction::kEditorShiftUp)) {
    engine.editorShift = WrapSub(0, Nearest(BrushHeight()));
    ShiftObjectsY();
  }
  if (ActionLetGo(GameAction::kEditorShiftDown)) {
    engine.editorShift = Nearest(BrushHeight());
    ShiftObjectsY();
  }
  if (ActionLetGo(GameAction::kEditorSave)) SaveDevWorld();
  if (ActionLetGo(GameAction::kEditorLoad)) LoadDevWorld();
  if (ActionLetGo(GameAction::kEditorClear)) RemoveAllObjects();
  if (ActionLetGo(GameAction::kEditorUndo)) UndoObject();
  if (ActionLetGo(GameAction::kEditorRedo)) RedoObject();
  if (ActionLetGo(GameAction::kPause)) ToggleSimulation();
  if (ActionLetGo(GameAction::kPaletteNext)) engine.paletteFirst += 1;
  if (ActionLetGo(GameAction::kPalettePrevious))
    engine.paletteFirst = std::max(0, engine.paletteFirst - 1);
  if (ActionLetGo(GameAction::kLayerUp) && engine.currentLayer < kMaxLayer) {
    engine.currentLayer += 1;
    engine.topLayer = std::max(engine.topLayer, engine.currentLayer);
  }
  if (ActionLetGo(GameAction::kLayerDown) && engine.currentLayer >= 1) engine.currentLayer -= 1;
}

}  // namespace

void EditorKeys() {
  PollKeys();
  if (ActionLetGo(GameAction::kEditor)) engine.buildMode = 1 - engine.buildMode;
  if (engine.buildMode == 1) EditorCommandKeys();
  if (engine.buildMode == 0) GameKeys();
  if (ActionLetGo(GameAction::kPause)) ToggleSimulation();
}
