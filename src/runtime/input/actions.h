#pragma once
// The game's actions and the keys, pad buttons and pointer buttons bound to them. The game
// asks whether an action is held or was let go; only this layer knows which inputs stand
// for it, so the player can bind any of them, several to an action.
#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

enum class GameAction : uint8_t {
  kSteerLeft,
  kSteerRight,
  kSteerUp,
  kSteerDown,
  kFire,
  kStart,
  kPause,
  kTitle,
  kControlsHelp,
  kSettings,
  kMute,
  kScreenMode,
  kSmoothScaling,
  kPointerGrab,
  kQuit,
  kClick,
  kBrushHold,
  kEditor,
  kEditorShiftLeft,
  kEditorShiftRight,
  kEditorShiftUp,
  kEditorShiftDown,
  kEditorSave,
  kEditorLoad,
  kEditorClear,
  kEditorUndo,
  kEditorRedo,
  kPaletteNext,
  kPalettePrevious,
  kLayerUp,
  kLayerDown,
  kRetryData,
};
inline constexpr int kActionCount = static_cast<int>(GameAction::kRetryData) + 1;

enum class InputDevice : uint8_t { kKey, kPad, kPointer };

// A key by scan code, a pad button from 1, or a pointer button (1 left, 2 right, 3 middle).
struct InputBinding {
  InputDevice device = InputDevice::kKey;
  int code = 0;
  bool operator==(const InputBinding&) const = default;
};

using ActionBindings = std::array<std::vector<InputBinding>, kActionCount>;

struct Controls {
  ActionBindings bindings;
  // Holding fire fires at a steady rate instead of once per press.
  bool autofire = false;
};

// Passes between two shots while fire is held with autofire on: 7.5 shots a second.
inline constexpr int kAutofirePasses = 8;

// The action's key in the settings file ("steer_left"), and what the controls help calls it.
std::string_view ActionName(GameAction action);
std::string_view ActionLabel(GameAction action);
std::optional<GameAction> ActionNamed(std::string_view name);
// The game's own controls as it was first made (arrows, Space, Pause, pad buttons 2 and 10,
// the left mouse button); replays recorded before controls could be changed were played
// with them.
Controls ClassicControls();
// What a player gets without settings of their own: the classic controls, and W A S D
// beside the arrows, P beside Pause, pad START to pause in a level and BACK for the title,
// Tab and pad Y for the settings.
Controls DefaultControls();

// One input by name, as the settings file writes it: a key by its name ("Space", "W",
// "Up", "Page Up", "F1"), "Pad 3", "Mouse Left" (or "Mouse 1"). Any letter case.
std::optional<InputBinding> InputNamed(std::string_view name);
std::string InputName(const InputBinding& input);
// A comma-separated list of inputs; an empty text binds nothing. On a bad name, false with
// that name in `bad`.
bool ParseInputList(std::string_view text, std::vector<InputBinding>& inputs, std::string& bad);
std::string InputListText(const std::vector<InputBinding>& inputs);

// The controls as one line of plain numbers, for a replay's header, and back; nullopt for
// a damaged text.
std::string ControlsRecord(const Controls& controls);
std::optional<Controls> ControlsFromRecord(std::string_view record);

// The controls in force; the classic ones until set.
void UseControls(const Controls& controls);
const Controls& ControlsInForce();

// Tests of the last polls through the bindings.
bool ActionKeyHeld(GameAction action);      // a bound key is down
bool ActionPadHeld(GameAction action);      // a bound pad button is down
bool ActionPointerHeld(GameAction action);  // a bound pointer button is down
bool ActionHeld(GameAction action);         // any of the three
// A bound key or pad button that was down at an earlier test of this action is up now; each
// action keeps its own memory, so actions sharing a key each see its release once.
bool ActionLetGo(GameAction action);
// The same for the bound keys alone.
bool ActionKeyLetGo(GameAction action);
// A bound key went down with Alt held since the poll before.
bool ActionPressedWithAlt(GameAction action);
// A bound key is down on the real keyboard now, whatever a replay makes the polls see.
bool ActionLiveKeyHeld(GameAction action);
// Held on any device: true at the first test it is held, then every `interval` tests.
bool ActionRepeatDue(GameAction action, int interval);
// The pad presses of `action` held now are used up: no other action sees their release.
void SpendPadPress(GameAction action);
// Whether any pad button is bound to the action.
bool ActionOnPad(GameAction action);
// Forgets what the tests remembered (a new game, a test).
void ResetActionMemory();
