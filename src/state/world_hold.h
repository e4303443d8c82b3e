#pragma once
// Whether the world stands still this pass: the player paused it, or the game's window is
// in the background.
#include "state/engine_state.h"

inline bool WorldHeld() { return engine.simulationRunning == 0 || engine.focusHold != 0; }
