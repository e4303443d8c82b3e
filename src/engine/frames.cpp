/*
 * Draws the frame of each kind of main-loop pass and fills the input snapshot. Every frame ends
 * with PresentFrame(1) once all its drawing is done, and only GameFrame steps the world, through
 * UpdateFrame inside the quad batch.
 */
#include "engine/frames.h"

#include "engine/maker_notes.h"
#include "engine/settings_pass.h"
#include "present/controls_help.h"
#include "present/overlays.h"
#include "runtime/draw/frame_present.h"
#include "runtime/draw/quads.h"
#include "runtime/input/keyboard.h"
#include "runtime/input/pointer.h"
#include "sim/frame_update.h"
#include "state/engine_state.h"

void PollInput(InputSnapshot& input) {
  PollPointer();
  input.mouseWheel = PointerWheelSteps();
  input.mouseX = PointerX();
  input.mouseY = PointerY();
  input.mouseDeltaX = PointerMoveX();
  input.mouseDeltaY = PointerMoveY();
}

void GameFrame() {
  BeginQuadBatch();
  UpdateFrame();
  DrawDebugOverlay();
  DrawHud();
  // The batch ends before the palette and panels, so they draw over the finished world and HUD.
  EndQuadBatch();
  // Only build mode 1 shows the palette here; any other nonzero mode goes without it.
  if (engine.config.buildMode == 1) DrawPalette();
  DrawTypePointer();
  DrawBuildStatus();
  DrawEditorNotice();
  DrawMakerPanelIfShown();
  DrawControlsHelp();
  DrawSettings();
  PresentFrame(1);
}

// The GRID editor draws no world: only a clear colour keeps its pointer from leaving trails.
void PresentEditorFrame() {
  if (engine.config.clearColourSet != 0) FillBackBuffer(engine.config.clearColour);
  DrawPalette();
  DrawPaletteCursor();
  DrawBuildStatus();
  DrawEditorNotice();
  PresentFrame(1);
}

void PresentIdleFrame() {
  PollKeys();
  FillBackBuffer(0);
  PresentFrame(1);
}
