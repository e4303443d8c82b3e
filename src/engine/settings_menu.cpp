/*
 * Runs the settings overlay as a small state machine that StepSettingsMenu advances once a pass
 * from the inputs down at that pass. The states are: open (rows are moved and changed), awaiting
 * an input to bind, a clash to settle, and closing until the inputs that closed it are let go. The
 * rows are kSettingRows followed by the listed controls, and RowAction tells the two kinds apart
 * by index. Every edit goes to the menu's own copy of the settings, and menu.held keeps the last
 * pass's inputs so a press counts only on the pass it goes down. OpenSettingsMenu must come first.
 */
#include "engine/settings_menu.h"

#include <algorithm>

#include "config/player_setting_keys.h"
#include "config/player_settings.h"
#include "engine/screen_toggle.h"
#include "present/controls_help.h"
#include "runtime/input/key_codes.h"
#include "runtime/input/pointer.h"
#include "runtime/sound/output_volume.h"
#include "state/engine_state.h"

namespace {

constexpr int kVolumeStep = 10;
// A held direction moves once, then again after half a second (as desktops repeat keys),
// then every few passes.
constexpr int kRepeatDelay = 30;
constexpr int kRepeatEvery = 4;

// Volumes move to the next multiple of the step, so a value from the file lines up.
void StepVolume(int& volume, int direction) {
  // Up goes to the next multiple above and down to the next multiple below: 37 steps to 40 or 30,
  // and 40 steps to 50 or 30. The clamp then keeps the result between 0 and kFullOutputVolume.
  volume = direction > 0 ? (volume / kVolumeStep + 1) * kVolumeStep
                         : ((volume + kVolumeStep - 1) / kVolumeStep - 1) * kVolumeStep;
  volume = std::clamp(volume, 0, kFullOutputVolume);
}

// OnOff is the text the overlay shows; TrueFalse is the written form, the same FlagText that the
// screen switch records.
std::string OnOff(bool on) { return on ? "on" : "off"; }
std::string TrueFalse(bool on) { return FlagText(on); }

// An unset fullscreen setting counts as the window.
bool FullScreen(const PlayerSettings& s) { return s.fullscreen.value_or(false); }

// Each row gives its label, its settings key, the text shown, the text written, a change by a
// direction of -1 or 1, and what applying it does to the running program.
constexpr SettingRow kSettingRows[] = {
    {"music volume", player_key::kMusicVolume,
     [](const PlayerSettings& s) { return std::to_string(s.musicVolume) + " %"; },
     [](const PlayerSettings& s) { return std::to_string(s.musicVolume); },
     [](PlayerSettings& s, int d) { StepVolume(s.musicVolume, d); },
     [](const PlayerSettings& s) { SetOutputMusicVolume(s.musicVolume); }},
    {"effects volume", player_key::kEffectsVolume,
     [](const PlayerSettings& s) { return std::to_string(s.effectsVolume) + " %"; },
     [](const PlayerSettings& s) { return std::to_string(s.effectsVolume); },
     [](PlayerSettings& s, int d) { StepVolume(s.effectsVolume, d); },
     [](const PlayerSettings& s) { SetOutputEffectsVolume(s.effectsVolume); }},
    {"mute", player_key::kMute, [](const PlayerSettings& s) { return OnOff(s.mute); },
     [](const PlayerSettings& s) { return TrueFalse(s.mute); },
     [](PlayerSettings& s, int) { s.mute = !s.mute; },
     [](const PlayerSettings& s) { SetOutputMuted(s.mute); }},
    {"screen", player_key::kFullscreen,
     [](const PlayerSettings& s) { return std::string(FullScreen(s) ? "full screen" : "window"); },
     [](const PlayerSettings& s) { return TrueFalse(FullScreen(s)); },
     [](PlayerSettings& s, int) { s.fullscreen = !FullScreen(s); },
     [](const PlayerSettings& s) {
       // Switches only when the running mode differs from the one chosen, so applying an unchanged
       // row does nothing.
       if ((engine.config.windowMode == 0) != FullScreen(s)) SwitchScreenMode();
     }},
    // A new setting is one row here: the overlay lists it, steps it, applies and writes it.
    {"autofire (hold fire)", player_key::kAutofire,
     [](const PlayerSettings& s) { return OnOff(s.controls.autofire); },
     [](const PlayerSettings& s) { return TrueFalse(s.controls.autofire); },
     [](PlayerSettings& s, int) { s.controls.autofire = !s.controls.autofire; },
     [](const PlayerSettings& s) { UseControls(s.controls); }},
    // The screen is laid out again as Alt+Enter does it, there and back, so the world is
    // carried over by the one road that moves it between screens.
    {"screen shape", player_key::kAspect,
     [](const PlayerSettings& s) {
       return std::string(s.keepAspect ? "keep, with bars" : "stretch");
     },
     [](const PlayerSettings& s) { return std::string(s.keepAspect ? "keep" : "stretch"); },
     [](PlayerSettings& s, int) { s.keepAspect = !s.keepAspect; },
     [](const PlayerSettings& s) {
       // The run's settings take the shape first, because the screen fit reads keepAspect from
       // there when the screen is laid out again.
       RunPlayerSettings().keepAspect = s.keepAspect;
       if (engine.config.windowMode != 0 && engine.config.windowMode != 1) return;
       // Two switches end in the mode the run was in, with the screen laid out twice for the new
       // shape. From a window, the second switch reopens it at the place the first one kept.
       SwitchScreenMode();
       SwitchScreenMode();
     }},
    {"pointer in a window", player_key::kGrabPointer,
     [](const PlayerSettings& s) {
       // An unset value counts as kept inside, so the first toggle makes it free.
       return std::string(s.grabPointer.value_or(true) ? "kept inside" : "free");
     },
     [](const PlayerSettings& s) { return TrueFalse(s.grabPointer.value_or(true)); },
     [](PlayerSettings& s, int) { s.grabPointer = !s.grabPointer.value_or(true); },
     [](const PlayerSettings& s) { SetPointerGrabInWindow(s.grabPointer.value_or(true)); }},
    // The focus watch reads the run's settings, which the pass sets from these.
    {"hold the game when away", player_key::kPauseOnFocusLoss,
     [](const PlayerSettings& s) { return OnOff(s.pauseOnFocusLoss.value_or(true)); },
     [](const PlayerSettings& s) { return TrueFalse(s.pauseOnFocusLoss.value_or(true)); },
     [](PlayerSettings& s, int) { s.pauseOnFocusLoss = !s.pauseOnFocusLoss.value_or(true); },
     [](const PlayerSettings&) {}},
};

// Key codes outside 1 to 255 read as not down.
bool KeyIn(const MenuInputs& in, int code) { return code > 0 && code < 256 && in.keys[code]; }
bool PadIn(const MenuInputs& in, int button) {
  // Pad button n is bit n-1 of the mask, so button 2 is bit 1. Only buttons 1 to 32 are read.
  return button >= 1 && button <= 32 && (in.padButtons >> (button - 1) & 1u) != 0;
}
bool PointerIn(const MenuInputs& in, int button) {
  return button >= 1 && button <= 3 && (in.pointerButtons >> (button - 1) & 1) != 0;
}

bool InputIn(const MenuInputs& in, const InputBinding& input) {
  switch (input.device) {
    case InputDevice::kKey: return KeyIn(in, input.code);
    case InputDevice::kPad: return PadIn(in, input.code);
    case InputDevice::kPointer: return PointerIn(in, input.code);
  }
  // A device value outside the three read as not down.
  return false;
}

// A press is an input down now that was not down at the last pass, as menu.held keeps it; holding
// the input makes no second press.
bool Pressed(const SettingsMenu& menu, const MenuInputs& now, const InputBinding& input) {
  return InputIn(now, input) && !InputIn(menu.held, input);
}

bool AnyPressed(const SettingsMenu& menu, const MenuInputs& now,
                std::initializer_list<InputBinding> inputs) {
  return std::any_of(inputs.begin(), inputs.end(),
                     [&](const InputBinding& input) { return Pressed(menu, now, input); });
}

// Goes by the bindings in the menu's copy, so a control just rebound acts at once inside the
// overlay.
bool ActionPressed(const SettingsMenu& menu, const MenuInputs& now, GameAction action) {
  for (const InputBinding& input : menu.settings.controls.bindings[static_cast<int>(action)])
    if (Pressed(menu, now, input)) return true;
  return false;
}

// Reads what is down, not what was pressed, because directions repeat while held.
bool ActionIn(const SettingsMenu& menu, const MenuInputs& now, GameAction action) {
  for (const InputBinding& input : menu.settings.controls.bindings[static_cast<int>(action)])
    if (InputIn(now, input)) return true;
  return false;
}

constexpr InputBinding Key(int code) { return {InputDevice::kKey, code}; }
constexpr InputBinding Pad(int button) { return {InputDevice::kPad, button}; }

// Pad buttons of the common layout inside the overlay.
constexpr int kPadX = 1, kPadA = 2, kPadB = 3;

// -1, 0 or 1 along one axis: the cursor keys, the player's own steering keys, the pad.
int Direction(const SettingsMenu& menu, const MenuInputs& now, int cursorBack, int cursorOn,
              GameAction steerBack, GameAction steerOn, int pad) {
  const bool back = KeyIn(now, cursorBack) || ActionIn(menu, now, steerBack) || pad < 0;
  const bool on = KeyIn(now, cursorOn) || ActionIn(menu, now, steerOn) || pad > 0;
  // Both ends down at once cancel out to 0.
  return back == on ? 0 : back ? -1 : 1;
}

// The steps a direction held at this pass makes: one when it starts, then repeats.
int DirectionSteps(int now, int before, int heldPasses) {
  // With kRepeatDelay 30 and kRepeatEvery 4, a held direction steps on its first pass, then at 30,
  // 34, 38 held passes and so on. The check now != before also catches a turn straight from -1 to
  // 1.
  if (now == 0) return 0;
  if (now != before) return now;
  if (heldPasses >= kRepeatDelay && (heldPasses - kRepeatDelay) % kRepeatEvery == 0) return now;
  return 0;
}

// The first input pressed this pass, the cancel key aside.
std::optional<InputBinding> FirstPressed(const SettingsMenu& menu, const MenuInputs& now) {
  // Keys are searched before pad buttons, and pad buttons before pointer buttons, each from the
  // lowest. Escape is left out because StepAwaiting takes it as cancel.
  for (int code = 1; code < 256; ++code)
    if (code != key_code::kEscape && Pressed(menu, now, Key(code))) return Key(code);
  for (int button = 1; button <= 32; ++button)
    if (Pressed(menu, now, Pad(button))) return Pad(button);
  for (int button = 1; button <= 3; ++button)
    if (Pressed(menu, now, {InputDevice::kPointer, button}))
      return InputBinding{InputDevice::kPointer, button};
  return std::nullopt;
}

void Bind(std::vector<InputBinding>& bound, const InputBinding& input) {
  // An input already bound is not added twice. At kMostBindingsPerAction, the oldest entry (at the
  // front) is dropped to make room.
  if (std::find(bound.begin(), bound.end(), input) != bound.end()) return;
  if (bound.size() >= kMostBindingsPerAction) bound.erase(bound.begin());
  bound.push_back(input);
}

std::vector<InputBinding>& RowBindings(SettingsMenu& menu) {
  // Only for a control row: RowAction must give an action for menu.cursor. The callers below reach
  // this only after a control row was picked.
  return menu.settings.controls.bindings[static_cast<int>(*RowAction(menu.cursor))];
}

void Close(SettingsMenu& menu, const MenuInputs& now) {
  menu.mode = MenuMode::kClosing;
  // Keeps only the inputs that went down this pass; kClosing holds until all of them are let go.
  MenuInputs pressed;
  pressed.keys = now.keys & ~menu.held.keys;
  pressed.padButtons = now.padButtons & ~menu.held.padButtons;
  pressed.pointerButtons = now.pointerButtons & ~menu.held.pointerButtons;
  menu.closedBy = pressed;
}

bool AnyHeldOf(const MenuInputs& now, const MenuInputs& these) {
  return (now.keys & these.keys).any() || (now.padButtons & these.padButtons) != 0 ||
         (now.pointerButtons & these.pointerButtons) != 0;
}

void StepOpen(SettingsMenu& menu, const MenuInputs& now) {
  namespace k = key_code;
  // Escape, pad B or the player's own settings binding closes the overlay. This is checked before
  // anything else, so a closing press moves nothing.
  if (AnyPressed(menu, now, {Key(k::kEscape), Pad(kPadB)}) ||
      ActionPressed(menu, now, GameAction::kSettings)) {
    Close(menu, now);
    return;
  }
  const int vertical = Direction(menu, now, k::kUp, k::kDown, GameAction::kSteerUp,
                                 GameAction::kSteerDown, now.padY);
  const int horizontal = Direction(menu, now, k::kLeft, k::kRight, GameAction::kSteerLeft,
                                   GameAction::kSteerRight, now.padX);
  const bool sameDirection = vertical == menu.heldVertical && horizontal == menu.heldHorizontal;
  const bool still = vertical == 0 && horizontal == 0;
  // repeatPasses counts the passes the same non-zero pair of directions is held. A change on
  // either axis, or letting go, resets it to 0, so a new direction steps at once.
  menu.repeatPasses = sameDirection && !still ? menu.repeatPasses + 1 : 0;
  const int down = DirectionSteps(vertical, menu.heldVertical, menu.repeatPasses);
  const int right = DirectionSteps(horizontal, menu.heldHorizontal, menu.repeatPasses);
  menu.heldVertical = vertical;
  menu.heldHorizontal = horizontal;

  const int rows = MenuRowCount();
  // Adding rows keeps the sum non-negative, so moving up from row 0 wraps to the last row: with 12
  // rows, (0 - 1 + 12) % 12 is 11.
  menu.cursor = (menu.cursor + down + rows) % rows;
  const std::optional<GameAction> action = RowAction(menu.cursor);
  const bool picked = AnyPressed(
      menu, now, {Key(k::kReturn), Key(k::kKeypadEnter), Key(k::kSpace), Pad(kPadA)});
  const bool cleared = AnyPressed(menu, now, {Key(k::kDelete), Key(k::kBackspace), Pad(kPadX)});
  // On a setting row, left and right step it either way, and picking steps it by 1: a toggle flips
  // and a volume goes up.
  if (!action) {
    const SettingRow& row = SettingRows()[menu.cursor];
    if (right != 0) row.change(menu.settings, right);
    else if (picked) row.change(menu.settings, 1);
    return;
  }
  // On a control row, clearing wins over picking when both are pressed in one pass.
  if (cleared) RowBindings(menu).clear();
  else if (picked) menu.mode = MenuMode::kAwaitingInput;
}

void StepAwaiting(SettingsMenu& menu, const MenuInputs& now) {
  // Escape leaves the row's bindings as they were.
  if (Pressed(menu, now, Key(key_code::kEscape))) {
    menu.mode = MenuMode::kOpen;
    return;
  }
  const std::optional<InputBinding> input = FirstPressed(menu, now);
  if (!input) return;
  // Other actions already bound to this input; the row's own action is not counted.
  menu.clashes = ControlsUsing(menu.settings.controls, *input, *RowAction(menu.cursor));
  if (!menu.clashes.empty()) {
    // Told first: the player keeps both, moves it here, or adds nothing.
    menu.pending = *input;
    menu.mode = MenuMode::kClash;
    return;
  }
  Bind(RowBindings(menu), *input);
  menu.mode = MenuMode::kOpen;
}

void StepClash(SettingsMenu& menu, const MenuInputs& now) {
  namespace k = key_code;
  const bool keepBoth = AnyPressed(
      menu, now, {Key(k::kReturn), Key(k::kKeypadEnter), Key(k::kSpace), Pad(kPadA)});
  const bool move = AnyPressed(menu, now, {Key(k::kDelete), Key(k::kBackspace), Pad(kPadX)});
  const bool none = AnyPressed(menu, now, {Key(k::kEscape), Pad(kPadB)});
  // With no answer pressed, the clash stays up. Move drops the input from every clashing action
  // and then binds it here; keep both only binds it here; none binds nothing.
  if (!keepBoth && !move && !none) return;
  if (move)
    for (GameAction other : menu.clashes)
      std::erase(menu.settings.controls.bindings[static_cast<int>(other)], menu.pending);
  if (keepBoth || move) Bind(RowBindings(menu), menu.pending);
  menu.clashes.clear();
  menu.mode = MenuMode::kOpen;
}

}  // namespace

std::span<const SettingRow> SettingRows() { return kSettingRows; }

// Lists the other actions bound to the input, in ListedControls order.
std::vector<GameAction> ControlsUsing(const Controls& controls, const InputBinding& input,
                                      GameAction action) {
  std::vector<GameAction> using_;
  for (GameAction other : ListedControls()) {
    // Its keys act only with Alt held: the plain key stays free.
    if (other == GameAction::kScreenMode && input.device == InputDevice::kKey) continue;
    const auto& bound = controls.bindings[static_cast<int>(other)];
    if (other != action && std::find(bound.begin(), bound.end(), input) != bound.end())
      using_.push_back(other);
  }
  return using_;
}

// Setting rows come first, control rows after them.
int MenuRowCount() { return static_cast<int>(std::size(kSettingRows) + ListedControls().size()); }

std::optional<GameAction> RowAction(int row) {
  // With the 8 setting rows above, row 8 is the first listed control and row 7 is no control.
  const int control = row - static_cast<int>(std::size(kSettingRows));
  if (control < 0 || control >= static_cast<int>(ListedControls().size())) return std::nullopt;
  return ListedControls()[control];
}

std::string_view RowKey(int row) {
  if (const std::optional<GameAction> action = RowAction(row)) return ActionName(*action);
  // Any other row must be below the number of setting rows.
  return kSettingRows[row].key;
}

std::string RowWritten(int row, const PlayerSettings& settings) {
  if (const std::optional<GameAction> action = RowAction(row))
    return InputListText(settings.controls.bindings[static_cast<int>(*action)]);
  return kSettingRows[row].written(settings);
}

void OpenSettingsMenu(SettingsMenu& menu, const PlayerSettings& current, const MenuInputs& held) {
  // Starts from a fresh menu, so nothing from an earlier opening carries over.
  menu = SettingsMenu{};
  menu.mode = MenuMode::kOpen;
  menu.settings = current;
  // Inputs already down as the overlay opens count as held, so they make no press on the first
  // pass.
  menu.held = held;
  // A direction held as it opens moves nothing until pressed again.
  menu.heldVertical = Direction(menu, held, key_code::kUp, key_code::kDown, GameAction::kSteerUp,
                                GameAction::kSteerDown, held.padY);
  menu.heldHorizontal = Direction(menu, held, key_code::kLeft, key_code::kRight,
                                  GameAction::kSteerLeft, GameAction::kSteerRight, held.padX);
}

void StepSettingsMenu(SettingsMenu& menu, const MenuInputs& held) {
  switch (menu.mode) {
    case MenuMode::kClosed: break;
    case MenuMode::kOpen: StepOpen(menu, held); break;
    case MenuMode::kAwaitingInput: StepAwaiting(menu, held); break;
    case MenuMode::kClash: StepClash(menu, held); break;
    case MenuMode::kClosing:
      // Stays closing while any input that closed the overlay is still down.
      if (!AnyHeldOf(held, menu.closedBy)) menu.mode = MenuMode::kClosed;
      break;
  }
  // Every mode ends by taking this pass's inputs as held, so the next pass sees only new presses.
  menu.held = held;
}
