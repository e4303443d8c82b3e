#pragma once
// The drawing steps of the main loop's passes, and the input snapshot they read.
#include "state/engine_state.h"

// Polls the pointer and copies position, movement and wheel into the snapshot (the engine's
// own, engine.input, in every pass).
void PollInput(InputSnapshot& input);
// Game and FREE editor frame: the world with the debug block and HUD over it in one quad
// batch, then palette (build mode 1), type pointer and build status, then the frame is shown.
void GameFrame();
// GRID editor frame (also drawn once at start-up): palette, palette cursor, build status.
void PresentEditorFrame();
// The frame of an editor whose WORLDMODE is neither "GRID" nor "FREE": nothing to draw, but
// the keyboard is read and a frame shown, so Escape still ends the program and the loop
// keeps its pace.
void PresentIdleFrame();
