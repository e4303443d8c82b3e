/*
 * Runs the settings overlay from the main loop. OpenSettingsOnKey opens the menu on a fresh press
 * of the settings action and holds the world. StepSettings then, each pass, reads the held inputs
 * into a MenuInputs, steps the menu, puts in force every row whose written value changed, and
 * marks that row unwritten. The menu, the action's edge flag and the unwritten flags are shared by
 * these calls. Marked rows go to the player's file when the menu leaves its shown modes for
 * closing, or through KeepSettingsChanges.
 */
#include "engine/settings_pass.h"

#include <vector>

#include "config/player_settings.h"
#include "engine/settings_menu.h"
#include "present/controls_help.h"
#include "present/settings_overlay.h"
#include "runtime/input/actions.h"
#include "runtime/input/input_replay.h"
#include "runtime/input/keyboard.h"
#include "runtime/input/pad.h"
#include "runtime/input/pointer.h"
#include "runtime/sound/output_volume.h"
#include "state/engine_state.h"

namespace {

SettingsMenu menu;
// The settings action's state at the last check, so that holding it counts as one press, not one
// per pass.
bool settingsActionWasHeld = false;
// Per row: changed since the file was last written.
std::vector<bool> unwritten;

MenuInputs HeldInputs() {
  MenuInputs in;
  // Scan code 0 is never read, so keys[0] stays false; pad button n sets bit n-1, e.g. button 3
  // sets the value 4.
  for (int code = 1; code < 256; ++code) in.keys[code] = KeyHeld(code) != 0;
  for (int button = 1; button <= 32; ++button)
    if (PadButtonHeld(button)) in.padButtons |= 1u << (button - 1);
  for (int button = 1; button <= 3; ++button)
    if (PointerButtonHeld(button)) in.pointerButtons |= 1 << (button - 1);
  in.padX = PadDirectionX();
  in.padY = PadDirectionY();
  return in;
}

// What is in force now, which the M key, Alt+Enter or a replay may have changed since the
// settings were read.
PlayerSettings SettingsInForce() {
  PlayerSettings settings = RunPlayerSettings();
  settings.fullscreen = engine.config.windowMode == 0;
  settings.mute = OutputMuted();
  settings.controls = ControlsInForce();
  return settings;
}

void ApplyChanges(const PlayerSettings& before) {
  // Resizing keeps flags set on earlier passes, so changes not yet written survive until the
  // overlay closes.
  unwritten.resize(MenuRowCount());
  bool changed = false;
  for (int row = 0; row < MenuRowCount(); ++row) {
    // Rows are compared by their file text: a change that writes the same text is neither applied
    // nor marked.
    if (RowWritten(row, before) == RowWritten(row, menu.settings)) continue;
    unwritten[row] = true;
    changed = true;
    // Each changed control row hands the whole controls set over again, so two changed control
    // rows make two calls.
    if (RowAction(row)) UseControls(menu.settings.controls);
    else SettingRows()[row].apply(menu.settings);
  }
  if (!changed) return;
  // A screen mode the data set does not let switch stays as it is.
  menu.settings.fullscreen = engine.config.windowMode == 0;
  // The next OpenSettingsOnKey starts from this through SettingsInForce.
  RunPlayerSettings() = menu.settings;
}

void WriteChanges() {
  // Playing a game back changes the player's settings for the run alone.
  const bool write = !InputPlaybackRunning();
  // During playback the flags are cleared without recording, so those changes are dropped, not
  // written later.
  for (int row = 0; row < static_cast<int>(unwritten.size()); ++row) {
    if (unwritten[row] && write) RecordPlayerSetting(RowKey(row), RowWritten(row, menu.settings));
    unwritten[row] = false;
  }
}

SettingsOverlayView View() {
  SettingsOverlayView view;
  for (int row = 0; row < MenuRowCount(); ++row) {
    if (const std::optional<GameAction> action = RowAction(row)) {
      const auto& inputs = menu.settings.controls.bindings[static_cast<int>(*action)];
      view.rows.push_back({std::string(ActionLabel(*action)), BindingText(*action, inputs), false});
    } else {
      const SettingRow& setting = SettingRows()[row];
      view.rows.push_back({std::string(setting.label), setting.shown(menu.settings), true});
    }
  }
  // Control rows follow the setting rows, in the order MenuRowCount counts them.
  view.firstControlRow = static_cast<int>(SettingRows().size());
  view.cursor = menu.cursor;
  view.awaitingInput = menu.mode == MenuMode::kAwaitingInput;
  if (menu.mode == MenuMode::kClash) {
    std::string does;
    // Joins the clashing controls as "Label (name)" entries with "; " between them only.
    for (GameAction other : menu.clashes)
      does += (does.empty() ? "" : "; ") + std::string(ActionLabel(other)) + " (" +
              std::string(ActionName(other)) + ")";
    const std::string here(ActionLabel(*RowAction(menu.cursor)));
    view.clash = {InputName(menu.pending) + " already does: " + does + ".",
                  "Enter: keep both.  Delete: move it to " + here + ".  Escape: add nothing.",
                  "Pad: A keep both, X move, B add nothing."};
  }
  view.settingsFile = PlayerSettingsPath().string();
  view.fileProblems = PlayerSettingsProblems();
  return view;
}

}  // namespace

void OpenSettingsOnKey() {
  const bool held = ActionHeld(GameAction::kSettings);
  const bool pressed = held && !settingsActionWasHeld;
  settingsActionWasHeld = held;
  // The edge flag is updated before this return, so a press made in build mode is used up there.
  if (!pressed || engine.config.buildMode != 0) return;
  if (ControlsHelpShown()) ToggleControlsHelp();
  OpenSettingsMenu(menu, SettingsInForce(), HeldInputs());
  // Holds the world while the overlay has the keys; StepSettings lifts it on close.
  engine.sim.settingsHold = true;
}

bool SettingsHaveInput() { return MenuHasInput(menu); }

void StepSettings() {
  PollKeys();
  PollPad();
  const PlayerSettings before = menu.settings;
  // Taken before the step, so the file is written on the one pass the menu goes from shown to
  // closing, not on each closing pass.
  const bool wasOpen = MenuShown(menu);
  StepSettingsMenu(menu, HeldInputs());
  ApplyChanges(before);
  if (wasOpen && menu.mode == MenuMode::kClosing) WriteChanges();
  if (menu.mode == MenuMode::kClosed) {
    // Inputs pressed and let go in the overlay were the overlay's, not the game's.
    ResetActionMemory();
    // Resynced to the live state, so the still-held close input must be let go and pressed again
    // to reopen.
    settingsActionWasHeld = ActionHeld(GameAction::kSettings);
    engine.sim.settingsHold = false;
  }
}

void DrawSettings() {
  if (MenuShown(menu)) DrawSettingsOverlay(View());
}

void KeepSettingsChanges() { WriteChanges(); }
