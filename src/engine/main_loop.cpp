#include "engine/main_loop.h"

#include "config/setting_keys.h"
#include "engine/frames.h"
#include "engine/level_flow.h"
#include "engine/live_reload.h"
#include "engine/maker_notes.h"
#include "engine/mute_key.h"
#include "engine/screen_toggle.h"
#include "engine/settings_pass.h"
#include "engine/startup.h"
#include "engine/window_focus.h"
#include "present/controls_help.h"
#include "runtime/base/background_writes.h"
#include "runtime/platform/end_signals.h"
#include "runtime/input/actions.h"
#include "runtime/process/ready_signal.h"
#include "runtime/screen/display.h"
#include "state/engine_state.h"
#include "world/build_mode.h"
#include "world/editor_recovery.h"

namespace {

// The help holds the world as Pause does; the editor shows no help and holds nothing.
void HoldWorldForHelp() {
  engine.sim.helpHold = ControlsHelpShown() && engine.config.buildMode == 0;
}

// The keys act on the pointer of the previous pass: the snapshot is refreshed last.
void GamePass() {
  LoadLevelIfChanged();
  EditorKeys();
  if (ActionLetGo(GameAction::kControlsHelp)) ToggleControlsHelp();
  MakerPanelKeys();
  OpenSettingsOnKey();
  HoldWorldForHelp();
  GameFrame();
  PollInput(engine.input);
}

// The pointer is polled first, as in the FREE editor, so the palette pick sees this pass's
// clicks.
void GridEditorPass() {
  PollInput(engine.input);
  PickPaletteType();
  GridModeKeys();
  PresentEditorFrame();
}

void FreeEditorPass() {
  PollInput(engine.input);
  PlaceObject();
  ScaleBrushByWheel();
  EditorKeys();
  GameFrame();
  PickPaletteType();
}

// While the settings have the keys the world holds, but its frame is still drawn under them
// and the pointer polled last, as in the game.
void SettingsPass() {
  StepSettings();
  GameFrame();
  PollInput(engine.input);
}

// Escape as seen by the pass's last keyboard poll; a closed window and a signal end the loop
// the same way. Escape in the settings closes them, not the program.
bool LoopEnds() {
  const bool quitKey = ActionKeyHeld(GameAction::kQuit) && !SettingsHaveInput();
  return quitKey || engine.flow.quitRequested == 1 || DisplayCloseRequested() != 0 ||
         EndSignalled() != 0;
}

// One pass of whatever runs now: the settings, the game or an editor.
bool RunPass() {
  FollowWindowSize();
  // The settings have the keys to themselves: the game's keys wait until they close.
  if (SettingsHaveInput()) {
    FollowWindowFocus();
    SettingsPass();
    return !LoopEnds();
  }
  ToggleScreenOnAltEnter();
  FollowWindowFocus();
  ToggleMuteOnKey();
  ReloadChangedWorld();
  HoldWorldForHelp();
  if (engine.config.buildMode == 0) {
    GamePass();
  } else if (engine.config.worldMode == world_mode::kGrid) {
    GridEditorPass();
  } else if (engine.config.worldMode == world_mode::kFree) {
    FreeEditorPass();
  } else {
    PresentIdleFrame();
  }
  return !LoopEnds();
}

}  // namespace

// Recording and playing back run passes too, so every first frame tells who waits for it.
// The data request is start-up's, not a frame of the game: nobody waiting is told of it.
bool RunMainLoopPass() {
  // What follows the writes that ended since the pass before: notices, the world saved.
  TakeWriteOutcomes();
  if (StartupWaitsForData()) return DataRequestPass();
  const bool goOn = RunPass();
  SignalReady();
  return goOn;
}

void EndMainLoop() {
  // Quitting at the data request leaves nothing to keep: start-up never got that far.
  if (StartupWaitsForData()) return;
  KeepSettingsChanges();
  KeepUnsavedEditorWork();
}

void RunMainLoop() {
  while (RunMainLoopPass()) {
  }
  EndMainLoop();
}
