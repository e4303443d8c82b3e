#pragma once
// The settings overlay's rows and what the keys and the pad do to them, as a state machine
// over a copy of the player's settings, fed the inputs held at each pass. It changes nothing
// else: the main loop applies and records what changed (settings_pass).
#include <bitset>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "config/player_settings.h"

// The inputs held at one pass.
struct MenuInputs {
  std::bitset<256> keys;    // by scan code
  uint32_t padButtons = 0;  // bit n: pad button n + 1
  int pointerButtons = 0;   // bit 0 left, 1 right, 2 middle
  int padX = 0, padY = 0;   // the pad's directions, -1, 0 or 1
};

// One setting: a label and a value on the screen, changed with left and right (or picked),
// written to the settings file as `key = written`, put in force by `apply`.
struct SettingRow {
  std::string_view label;
  std::string_view key;
  std::string (*shown)(const PlayerSettings&);
  std::string (*written)(const PlayerSettings&);
  void (*change)(PlayerSettings&, int direction);  // -1 left; +1 right or picked
  void (*apply)(const PlayerSettings&);
};

// The settings first, then one row per listed control.
std::span<const SettingRow> SettingRows();
int MenuRowCount();
// The control a row binds; nothing for a setting row.
std::optional<GameAction> RowAction(int row);
// The row's key in the settings file, and its value there.
std::string_view RowKey(int row);
std::string RowWritten(int row, const PlayerSettings& settings);

// The most inputs the overlay binds to one action; a new one beyond drops the oldest.
inline constexpr size_t kMostBindingsPerAction = 6;

enum class MenuMode : uint8_t {
  kClosed,
  kOpen,
  kAwaitingInput,  // the next input pressed is bound to the chosen row's action
  kClash,          // that input already does something else: keep both, move it, or not
  kClosing,        // shut, until the input that closed it is let go
};

struct SettingsMenu {
  MenuMode mode = MenuMode::kClosed;
  int cursor = 0;
  PlayerSettings settings;
  MenuInputs held;      // at the last pass
  MenuInputs closedBy;  // the presses that closed it
  int heldVertical = 0, heldHorizontal = 0;
  int repeatPasses = 0;
  // In kClash: the input pressed, and the listed controls it is bound to already.
  InputBinding pending;
  std::vector<GameAction> clashes;
};

// The listed controls other than `action` that `input` is bound to in `controls`.
std::vector<GameAction> ControlsUsing(const Controls& controls, const InputBinding& input,
                                      GameAction action);

// Whether the overlay has the keys: open, waiting for a key, or closing.
inline bool MenuHasInput(const SettingsMenu& menu) { return menu.mode != MenuMode::kClosed; }
// Whether the panel shows: open, waiting for a key, or telling of a clash.
inline bool MenuShown(const SettingsMenu& menu) {
  return menu.mode == MenuMode::kOpen || menu.mode == MenuMode::kAwaitingInput ||
         menu.mode == MenuMode::kClash;
}

// Opens it on `current`; inputs held now act only once let go and pressed again.
void OpenSettingsMenu(SettingsMenu& menu, const PlayerSettings& current, const MenuInputs& held);
// One pass: acts on the inputs pressed since the last pass (held directions repeat).
void StepSettingsMenu(SettingsMenu& menu, const MenuInputs& held);
