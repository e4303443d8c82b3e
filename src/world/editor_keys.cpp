#include <algorithm>

#include "runtime/base/nearest.h"
#include "runtime/draw/quads.h"
#include "runtime/input/key_codes.h"
#include "runtime/input/keyboard.h"
#include "state/engine_state.h"
#include "state/object_limits.h"
#include "state/wrap_arithmetic.h"
#include "world/build_mode.h"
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

void ToggleSimulation() { engine.simulationRunning = 1 - engine.simulationRunning; }

void EditorCommandKeys() {
  if (KeyLetGo(key_code::kRight)) {
    engine.editorShift = Nearest(BrushWidth());
    ShiftObjectsX();
  }
  if (KeyLetGo(key_code::kLeft)) {
    engine.editorShift = WrapSub(0, Nearest(BrushWidth()));
    ShiftObjectsX();
  }
  if (KeyLetGo(key_code::kUp)) {
    engine.editorShift = WrapSub(0, Nearest(BrushHeight()));
    ShiftObjectsY();
  }
  if (KeyLetGo(key_code::kDown)) {
    engine.editorShift = Nearest(BrushHeight());
    ShiftObjectsY();
  }
  if (KeyLetGo(key_code::kF11)) SaveDevWorld();
  if (KeyLetGo(key_code::kF6)) LoadDevWorld();
  if (KeyLetGo(key_code::kF4)) RemoveAllObjects();
  if (KeyLetGo(key_code::kF2)) UndoObject();
  if (KeyLetGo(key_code::kF3)) RedoObject();
  if (KeyLetGo(key_code::kPause)) ToggleSimulation();
  if (KeyLetGo(key_code::kF8)) engine.paletteFirst += 1;
  if (KeyLetGo(key_code::kF7)) engine.paletteFirst = std::max(0, engine.paletteFirst - 1);
  if (KeyLetGo(key_code::kPageUp) && engine.currentLayer < kMaxLayer) {
    engine.currentLayer += 1;
    engine.topLayer = std::max(engine.topLayer, engine.currentLayer);
  }
  if (KeyLetGo(key_code::kPageDown) && engine.currentLayer >= 1) engine.currentLayer -= 1;
}

void GameKeys() {
  if (KeyHeld(key_code::kRight)) engine.playerMoveX = 1;
  if (KeyHeld(key_code::kLeft)) engine.playerMoveX = -1;
  if (KeyHeld(key_code::kUp)) engine.playerMoveY = -1;
  if (KeyHeld(key_code::kDown)) engine.playerMoveY = 1;
  if (KeyLetGo(key_code::kSpace)) {
    engine.keyFireState = 1;
    if (engine.currentLevel == 0) engine.currentLevel = 1;
  } else {
    engine.keyFireState = 0;
  }
  if (KeyHeld(key_code::kG)) {
    engine.quadFiltering = 1 - engine.quadFiltering;
    SetQuadFiltering(engine.quadFiltering);
  }
}

}  // namespace

void EditorKeys() {
  PollKeys();
  if (KeyLetGo(key_code::kF9)) engine.buildMode = 1 - engine.buildMode;
  if (engine.buildMode == 1) EditorCommandKeys();
  if (engine.buildMode == 0) GameKeys();
  if (KeyLetGo(key_code::kPause)) ToggleSimulation();
}
