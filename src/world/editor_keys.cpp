#include <algorithm>

#include "runtime/base/nearest.h"
#include "runtime/draw/quads.h"
#include "runtime/input/keyboard.h"
#include "state/engine_state.h"
#include "state/object_limits.h"
#include "state/wrap_arithmetic.h"
#include "world/build_mode.h"
#include "world/world_files.h"

namespace {

constexpr int kF2 = 0x3C, kF3 = 0x3D, kF4 = 0x3E, kF6 = 0x40, kF7 = 0x41, kF8 = 0x42,
              kF9 = 0x43, kF11 = 0x57, kPause = 0xC5, kUp = 0xC8, kPageUp = 0xC9,
              kLeft = 0xCB, kRight = 0xCD, kDown = 0xD0, kPageDown = 0xD1, kSpace = 0x39,
              kG = 0x22;


float BrushWidth() { return IsBrushType(engine.selectedType) ? engine.typeWidth[engine.selectedType] : 0; }
float BrushHeight() { return IsBrushType(engine.selectedType) ? engine.typeHeight[engine.selectedType] : 0; }

void ToggleSimulation() { engine.simulationRunning = 1 - engine.simulationRunning; }

void EditorCommandKeys() {
  if (KeyLetGo(kRight)) {
    engine.editorShift = Nearest(BrushWidth());
    ShiftObjectsX();
  }
  if (KeyLetGo(kLeft)) {
    engine.editorShift = WrapSub(0, Nearest(BrushWidth()));
    ShiftObjectsX();
  }
  if (KeyLetGo(kUp)) {
    engine.editorShift = WrapSub(0, Nearest(BrushHeight()));
    ShiftObjectsY();
  }
  if (KeyLetGo(kDown)) {
    engine.editorShift = Nearest(BrushHeight());
    ShiftObjectsY();
  }
  if (KeyLetGo(kF11)) SaveDevWorld();
  if (KeyLetGo(kF6)) LoadDevWorld();
  if (KeyLetGo(kF4)) RemoveAllObjects();
  if (KeyLetGo(kF2)) UndoObject();
  if (KeyLetGo(kF3)) RedoObject();
  if (KeyLetGo(kPause)) ToggleSimulation();
  if (KeyLetGo(kF8)) engine.paletteFirst += 1;
  if (KeyLetGo(kF7)) engine.paletteFirst = std::max(0, engine.paletteFirst - 1);
  if (KeyLetGo(kPageUp) && engine.currentLayer < kMaxLayer) {
    engine.currentLayer += 1;
    engine.topLayer = std::max(engine.topLayer, engine.currentLayer);
  }
  if (KeyLetGo(kPageDown) && engine.currentLayer >= 1) engine.currentLayer -= 1;
}

void GameKeys() {
  if (KeyHeld(kRight)) engine.playerMoveX = 1;
  if (KeyHeld(kLeft)) engine.playerMoveX = -1;
  if (KeyHeld(kUp)) engine.playerMoveY = -1;
  if (KeyHeld(kDown)) engine.playerMoveY = 1;
  if (KeyLetGo(kSpace)) {
    engine.keyFireState = 1;
    if (engine.currentLevel == 0) engine.currentLevel = 1;
  } else {
    engine.keyFireState = 0;
  }
  if (KeyHeld(kG)) {
    engine.quadFiltering = 1 - engine.quadFiltering;
    SetQuadFiltering(engine.quadFiltering);
  }
}

}  // namespace

void EditorKeys() {
  PollKeys();
  if (KeyLetGo(kF9)) engine.buildMode = 1 - engine.buildMode;
  if (engine.buildMode == 1) EditorCommandKeys();
  if (engine.buildMode == 0) GameKeys();
  if (KeyLetGo(kPause)) ToggleSimulation();
}
