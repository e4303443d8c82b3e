#pragma once
// Whether the world stands still this pass: the player paused it, the game's window is in
// the background, or the settings or the controls help are open over it.
#include "state/engine_state.h"

inline bool WorldHeld() {
  return engine.sim.simulationRunning == 0 || engine.sim.focusHold != 0 ||
         engine.sim.settingsHold != 0 || engine.sim.helpHold != 0;
}
