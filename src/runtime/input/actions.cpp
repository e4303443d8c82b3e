/*
 * Keeps the controls in force and answers the game's questions about actions through them: a name
 * and label table, set out in the enum's order, gives each action's text, and one static
 * ActionState holds the bindings together with what earlier tests saw of them. UseControls
 * replaces the bindings and then clears that memory, because the per-binding memory is indexed by
 * each binding's position. LetGo compares each binding's input now with its remembered state to
 * report releases, and SpendPadPress marks pad buttons so those tests skip them. ControlsRecord
 * and ControlsFromRecord turn the bindings into one line of "name=k12,p3" fields and back.
 */
#include "runtime/input/actions.h"

#include <charconv>

#include "runtime/input/key_codes.h"
#include "runtime/input/keyboard.h"
#include "runtime/input/pad.h"
#include "runtime/input/pointer.h"

namespace {

struct ActionEntry {
  GameAction action;
  std::string_view name;
  std::string_view label;
};

// ActionName and ActionLabel index this array directly by the enum value, so its length and order
// must match the enum; the two static_asserts below enforce both at compile time.
constexpr ActionEntry kActions[] = {
    {GameAction::kSteerLeft, "steer_left", "steer left"},
    {GameAction::kSteerRight, "steer_right", "steer right"},
    {GameAction::kSteerUp, "steer_up", "steer up"},
    {GameAction::kSteerDown, "steer_down", "steer down"},
    {GameAction::kFire, "fire", "fire"},
    {GameAction::kStart, "start", "start sector 1 on the title"},
    {GameAction::kPause, "pause", "hold or resume the game"},
    {GameAction::kTitle, "title", "back to the title"},
    {GameAction::kControlsHelp, "controls_help", "show or hide these controls"},
    {GameAction::kSettings, "settings", "open or close the settings"},
    {GameAction::kMute, "toggle_mute", "mute or unmute"},
    {GameAction::kScreenMode, "screen_mode", "window or full screen (with Alt)"},
    {GameAction::kSmoothScaling, "smooth_scaling", "smooth scaling on or off"},
    {GameAction::kPointerGrab, "pointer_grab", "let the pointer out of the window"},
    {GameAction::kQuit, "quit", "end the program"},
    {GameAction::kClick, "click", "press a top-bar button; place in the editor"},
    {GameAction::kBrushHold, "brush_hold", "editor: keep the brush size"},
    {GameAction::kEditor, "editor", "world editor on or off"},
    {GameAction::kEditorShiftLeft, "editor_shift_left", "editor: shift the world left"},
    {GameAction::kEditorShiftRight, "editor_shift_right", "editor: shift the world right"},
    {GameAction::kEditorShiftUp, "editor_shift_up", "editor: shift the world up"},
    {GameAction::kEditorShiftDown, "editor_shift_down", "editor: shift the world down"},
    {GameAction::kEditorSave, "editor_save", "editor: save the world"},
    {GameAction::kEditorLoad, "editor_load", "editor: load the world"},
    {GameAction::kEditorClear, "editor_clear", "editor: remove every object"},
    {GameAction::kEditorUndo, "editor_undo", "editor: undo"},
    {GameAction::kEditorRedo, "editor_redo", "editor: redo"},
    {GameAction::kPaletteNext, "palette_next", "editor: palette on"},
    {GameAction::kPalettePrevious, "palette_previous", "editor: palette back"},
    {GameAction::kLayerUp, "layer_up", "editor: layer up"},
    {GameAction::kLayerDown, "layer_down", "editor: layer down"},
    {GameAction::kRetryData, "retry_data", "look for the game data again"},
};
static_assert(std::size(kActions) == kActionCount);

// Adding or reordering an enum value without moving its entry here fails the build instead of
// giving an action another action's name.
constexpr bool TableInEnumOrder() {
  for (int i = 0; i < kActionCount; ++i)
    if (static_cast<int>(kActions[i].action) != i) return false;
  return true;
}
static_assert(TableInEnumOrder(), "kActions lists the actions in their enum's order");

constexpr InputBinding Key(int code) { return {InputDevice::kKey, code}; }
constexpr InputBinding Pad(int button) { return {InputDevice::kPad, button}; }
constexpr InputBinding Mouse(int button) { return {InputDevice::kPointer, button}; }

// The highest pad button code a record may hold; spentPad has one more slot, so a code from 1 to
// 32 indexes it directly.
constexpr int kPadButtons = 32;

// down[a][i] belongs to bindings[a][i], so each vector must be exactly as long as that action's
// binding list; ForgetAll restores this after the controls change.
struct ActionState {
  Controls controls = ClassicControls();
  // Per action, per binding: down at the last test of that action.
  std::array<std::vector<uint8_t>, kActionCount> down;
  std::array<int, kActionCount> heldTests{};
  std::array<bool, kPadButtons + 1> spentPad{};
};

// The state is built on the first call from any function here, so no test can run before the
// memory vectors are sized.
ActionState& State() {
  // The memory of every binding is there before the first test, even when nobody chose
  // controls yet (the classic ones are in force then).
  static ActionState state = [] {
    ActionState fresh;
    for (int a = 0; a < kActionCount; ++a)
      fresh.down[a].assign(fresh.controls.bindings[a].size(), 0);
    return fresh;
  }();
  return state;
}

const std::vector<InputBinding>& Bindings(GameAction action) {
  return State().controls.bindings[static_cast<int>(action)];
}

// The fallback false covers a device value outside the enum, since the switch has no default.
bool InputHeld(const InputBinding& input) {
  switch (input.device) {
    case InputDevice::kKey: return KeyHeld(input.code) != 0;
    case InputDevice::kPad: return PadButtonHeld(input.code) != 0;
    case InputDevice::kPointer: return PointerButtonHeld(input.code) != 0;
  }
  return false;
}

bool AnyHeld(GameAction action, InputDevice device) {
  for (const InputBinding& input : Bindings(action))
    if (input.device == device && InputHeld(input)) return true;
  return false;
}

// Resizes every memory vector to the current binding counts and clears all remembered state, so
// the next test of any action reports no release.
void ForgetAll() {
  ActionState& s = State();
  for (int a = 0; a < kActionCount; ++a) s.down[a].assign(s.controls.bindings[a].size(), 0);
  s.heldTests.fill(0);
  s.spentPad.fill(false);
}

// The whole text must be digits: "12x" fails on the end check and an empty text fails in
// from_chars; a leading '-' is parsed, but the caller's range check then rejects it.
std::optional<int> Number(std::string_view text) {
  int n = 0;
  auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), n);
  if (error != std::errc() || end != text.data() + text.size()) return std::nullopt;
  return n;
}

}  // namespace

std::string_view ActionName(GameAction action) { return kActions[static_cast<int>(action)].name; }
std::string_view ActionLabel(GameAction action) { return kActions[static_cast<int>(action)].label; }

std::optional<GameAction> ActionNamed(std::string_view name) {
  for (const ActionEntry& entry : kActions)
    if (entry.name == name) return entry.action;
  return std::nullopt;
}

Controls ClassicControls() {
  namespace k = key_code;
  Controls c;
  auto bind = [&](GameAction a, std::vector<InputBinding> inputs) {
    c.bindings[static_cast<int>(a)] = std::move(inputs);
  };
  bind(GameAction::kSteerLeft, {Key(k::kLeft)});
  bind(GameAction::kSteerRight, {Key(k::kRight)});
  bind(GameAction::kSteerUp, {Key(k::kUp)});
  bind(GameAction::kSteerDown, {Key(k::kDown)});
  bind(GameAction::kFire, {Key(k::kSpace), Mouse(1), Pad(2)});
  bind(GameAction::kStart, {Key(k::kSpace), Pad(10)});
  bind(GameAction::kPause, {Key(k::kPause)});
  bind(GameAction::kControlsHelp, {Key(k::kF1)});
  bind(GameAction::kMute, {Key(k::kM)});
  bind(GameAction::kScreenMode, {Key(k::kReturn), Key(k::kKeypadEnter)});
  bind(GameAction::kSmoothScaling, {Key(k::kG)});
  bind(GameAction::kPointerGrab, {Key(k::kScrollLock)});
  bind(GameAction::kQuit, {Key(k::kEscape)});
  bind(GameAction::kClick, {Mouse(1)});
  bind(GameAction::kBrushHold, {Mouse(2)});
  bind(GameAction::kEditor, {Key(k::kF9)});
  bind(GameAction::kEditorShiftLeft, {Key(k::kLeft)});
  bind(GameAction::kEditorShiftRight, {Key(k::kRight)});
  bind(GameAction::kEditorShiftUp, {Key(k::kUp)});
  bind(GameAction::kEditorShiftDown, {Key(k::kDown)});
  bind(GameAction::kEditorSave, {Key(k::kF11)});
  bind(GameAction::kEditorLoad, {Key(k::kF6)});
  bind(GameAction::kEditorClear, {Key(k::kF4)});
  bind(GameAction::kEditorUndo, {Key(k::kF2)});
  bind(GameAction::kEditorRedo, {Key(k::kF3)});
  bind(GameAction::kPaletteNext, {Key(k::kF8)});
  bind(GameAction::kPalettePrevious, {Key(k::kF7)});
  bind(GameAction::kLayerUp, {Key(k::kPageUp)});
  bind(GameAction::kLayerDown, {Key(k::kPageDown)});
  bind(GameAction::kRetryData, {Key(k::kL)});
  return c;
}

Controls DefaultControls() {
  namespace k = key_code;
  Controls c = ClassicControls();
  auto add = [&](GameAction a, InputBinding input) {
    c.bindings[static_cast<int>(a)].push_back(input);
  };
  add(GameAction::kSteerLeft, Key(k::kA));
  add(GameAction::kSteerRight, Key(k::kD));
  add(GameAction::kSteerUp, Key(k::kW));
  add(GameAction::kSteerDown, Key(k::kS));
  add(GameAction::kPause, Key(k::kP));
  // START starts on the title (that press is used up there) and pauses in a level.
  add(GameAction::kPause, Pad(10));
  add(GameAction::kTitle, Pad(9));
  add(GameAction::kSettings, Key(k::kTab));
  add(GameAction::kSettings, Pad(4));
  return c;
}

std::string ControlsRecord(const Controls& controls) {
  // For example, autofire off and fire bound to key 44 and mouse 1 gives
  // "autofire=0;steer_left=...;fire=k44,m1;...". An action with no bindings is written as "name="
  // with nothing after it.
  std::string record = "autofire=" + std::string(controls.autofire ? "1" : "0");
  for (int a = 0; a < kActionCount; ++a) {
    record += ";" + std::string(kActions[a].name) + "=";
    bool first = true;
    for (const InputBinding& input : controls.bindings[a]) {
      const char device = input.device == InputDevice::kKey   ? 'k'
                          : input.device == InputDevice::kPad ? 'p'
                                                              : 'm';
      record += (first ? "" : ",") + std::string(1, device) + std::to_string(input.code);
      first = false;
    }
  }
  return record;
}

// This starts from empty Controls, not the classic ones. A record with the same action twice
// appends the second list to the first, and an empty record gives controls with nothing bound.
std::optional<Controls> ControlsFromRecord(std::string_view record) {
  // An action the record does not name was not bound: it came after the recording.
  Controls controls;
  while (!record.empty()) {
    const size_t end = record.find(';');
    const std::string_view field = record.substr(0, end);
    record = end == std::string_view::npos ? std::string_view() : record.substr(end + 1);
    const size_t equals = field.find('=');
    // An empty field, such as the one between ";;", has no '=' and rejects the whole record.
    if (equals == std::string_view::npos) return std::nullopt;
    std::string_view name = field.substr(0, equals);
    // The mute action was once named as the mute setting is, which the settings file could
    // not tell apart; replays of that time name it so.
    if (name == "mute") name = "toggle_mute";
    std::string_view inputs = field.substr(equals + 1);
    if (name == "autofire") {
      if (inputs != "0" && inputs != "1") return std::nullopt;
      controls.autofire = inputs == "1";
      continue;
    }
    const std::optional<GameAction> action = ActionNamed(name);
    if (!action) return std::nullopt;
    std::vector<InputBinding>& bound = controls.bindings[static_cast<int>(*action)];
    while (!inputs.empty()) {
      const size_t comma = inputs.find(',');
      const std::string_view item = inputs.substr(0, comma);
      inputs = comma == std::string_view::npos ? std::string_view() : inputs.substr(comma + 1);
      // A lone device letter is rejected, and so is a trailing comma: for "k1," the comma is found
      // but nothing follows it; "k1,,k2" fails on the empty item.
      if (item.size() < 2 || (comma != std::string_view::npos && inputs.empty()))
        return std::nullopt;
      const std::optional<int> code = Number(item.substr(1));
      // Keys may run from 1 to 255, pad buttons from 1 to 32 and pointer buttons from 1 to 3. An
      // unknown device letter gets a limit of 0, so every code fails the check below.
      const int high = item[0] == 'k' ? 255 : item[0] == 'p' ? kPadButtons : item[0] == 'm' ? 3 : 0;
      if (!code || *code < 1 || *code > high) return std::nullopt;
      const InputDevice device = item[0] == 'k'   ? InputDevice::kKey
                                 : item[0] == 'p' ? InputDevice::kPad
                                                  : InputDevice::kPointer;
      bound.push_back({device, *code});
    }
  }
  return controls;
}

void UseControls(const Controls& controls) {
  // Clearing must come after the new bindings are in place, since LetGo indexes down[i] by
  // position in the new lists.
  State().controls = controls;
  ForgetAll();
}

const Controls& ControlsInForce() { return State().controls; }

bool ActionKeyHeld(GameAction action) { return AnyHeld(action, InputDevice::kKey); }
bool ActionPadHeld(GameAction action) { return AnyHeld(action, InputDevice::kPad); }
bool ActionPointerHeld(GameAction action) { return AnyHeld(action, InputDevice::kPointer); }

bool ActionHeld(GameAction action) {
  return ActionKeyHeld(action) || ActionPadHeld(action) || ActionPointerHeld(action);
}

namespace {

// Reports true when some binding remembered as down is now up. For a key bound alone, the tests
// see held (false), then up (true), then up (false). With keysOnly, the pad and pointer memories
// are left untouched.
bool LetGo(GameAction action, bool keysOnly) {
  ActionState& s = State();
  const auto& bindings = Bindings(action);
  auto& down = s.down[static_cast<int>(action)];
  bool released = false;
  // Every binding is tested, so each one's memory follows its input.
  for (size_t i = 0; i < bindings.size(); ++i) {
    const InputBinding& input = bindings[i];
    if (keysOnly && input.device != InputDevice::kKey) continue;
    // A keyboard not read yet reports nothing, and forgets nothing.
    if (input.device == InputDevice::kKey && !KeysReadable()) continue;
    const bool held = InputHeld(input);
    const bool pad = input.device == InputDevice::kPad;
    if (held) {
      // While a spent pad button stays down, its memory is kept at 0, so its release is never
      // reported.
      down[i] = pad && s.spentPad[input.code] ? 0 : 1;
    } else {
      // The spent mark lasts only until some test sees the button up.
      if (pad) s.spentPad[input.code] = false;
      if (down[i]) released = true;
      down[i] = 0;
    }
  }
  return released;
}

}  // namespace

bool ActionLetGo(GameAction action) { return LetGo(action, false); }
bool ActionKeyLetGo(GameAction action) { return LetGo(action, true); }

bool ActionPressedWithAlt(GameAction action) {
  bool pressed = false;
  for (const InputBinding& input : Bindings(action))
    if (input.device == InputDevice::kKey) pressed = KeyPressedWithAlt(input.code) || pressed;
  return pressed;
}

bool ActionLiveKeyHeld(GameAction action) {
  for (const InputBinding& input : Bindings(action))
    if (input.device == InputDevice::kKey && LiveKeyHeld(input.code)) return true;
  return false;
}

// The counter runs from 0 to interval - 1 while the action is held. With interval 3, the tests
// give due, not, not, due, and so on; letting go resets the counter, so the next hold is due at
// once. An interval of 1 or less makes every held test due.
bool ActionRepeatDue(GameAction action, int interval) {
  int& tests = State().heldTests[static_cast<int>(action)];
  if (!ActionHeld(action)) {
    tests = 0;
    return false;
  }
  const bool due = interval <= 1 || tests % interval == 0;
  tests = (tests + 1) % (interval > 1 ? interval : 1);
  return due;
}

// Marks only the pad buttons of this action that are down now. Every action sharing such a button
// then skips its release in LetGo, which clears the mark when the button is seen up.
void SpendPadPress(GameAction action) {
  for (const InputBinding& input : Bindings(action))
    if (input.device == InputDevice::kPad && InputHeld(input)) State().spentPad[input.code] = true;
}

bool ActionOnPad(GameAction action) {
  for (const InputBinding& input : Bindings(action))
    if (input.device == InputDevice::kPad) return true;
  return false;
}

void ResetActionMemory() { ForgetAll(); }
