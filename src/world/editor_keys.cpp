#include <algorithm>

#include "runtime/base/nearest.h"
#include "runtime/input/actions.h"
#include "runtime/input/keyboard.h"
#include "state/engine_state.h"
#include "state/object_limits.h"
#include "state/wrap_arithmetic.h"
#include "world/build_mode.h"
#include "world/game_keys.h"
#include "world/world_files.h"

namespace {

float BrushWidth() { return IsBrushType(engine.selectedType) ? engine.typeWidth[engine.selectedType] : 0; }
float BrushHeight() { return IsBrushType(engine.selectedType) ? engine.typeHeight[engine.selectedType] : 0; }

void EditorCommandKeys() {
  if (ActionLetGo(Action::kEditorShiftRight)) {
    engine.editorShift = Nearest(BrushWidth());
    ShiftObjectsX();
  }
  if (ActionLetGo(Action::kEditorShiftLeft)) {
    engine.editorShift = WrapSub(0, Nearest(BrushWidth()));
    ShiftObjectsX();
  }
  if (ActionLetGo(Action::kEditorShiftUp)) {
    engine.editorShift = WrapSub(0, Nearest(BrushHeight()));
    ShiftObjectsY();
  }
  if (ActionLetGo(Action::kEditorShiftDown)) {
    engine.editorShift = Nearest(BrushHeight());
    ShiftObjectsY();
  }
  if (ActionLetGo(Action::kEditorSave)) SaveDevWorld();
  if (ActionLetGo(Action::kEditorLoad)) LoadDevWorld();
  if (ActionLetGo(Action::kEditorClear)) RemoveAllObjects();
  if (ActionLetGo(Action::kEditorUndo)) UndoObject();
  if (ActionLetGo(Action::kEditorRedo)) RedoObject();
  if (ActionLetGo(Action::kPause)) ToggleSimulation();
  if (ActionLetGo(Action::kPaletteNext)) engine.paletteFirst += 1;
  if (ActionLetGo(Action::kPalettePrevious)) engine.paletteFirst = std::max(0, engine.paletteFirst - 1);
  if (ActionLetGo(Action::kLayerUp) && engine.currentLayer < kMaxLayer) {
    engine.currentLayer += 1;
    engine.topLayer = std::max(engine.topLayer, engine.currentLayer);
  }
  if (ActionLetGo(Action::kLayerDown) && engine.currentLayer >= 1) engine.currentLayer -= 1;
}

}  // namespace

void EditorKeys() {
  PollKeys();
  if (ActionLetGo(Action::kEditor)) engine.buildMode = 1 - engine.buildMode;
  if (engine.buildMode == 1) EditorCommandKeys();
  if (engine.buildMode == 0) GameKeys();
  if (ActionLetGo(Action::kPause)) ToggleSimulation();
}
