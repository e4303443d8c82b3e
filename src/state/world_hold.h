#pragma once
// Whether the world stands still this pass: the player paused it, the game's window is in
// the background, or the settings or the controls help are open over it.
#include "state/engine_state.h"

inline bool WorldHeld() {
  return engine.simulationRunning == 0 || engine.focusHold != 0 || engine.settingsHold != 0 ||
         engine.helpHold != 0;
}
