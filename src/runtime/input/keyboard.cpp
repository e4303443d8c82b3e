#include "runtime/input/keyboard.h"

#include <SDL2/SDL.h>

#include <array>
#include <cstdint>

#include "runtime/input/input_devices.h"
#include "runtime/input/input_events.h"
#include "runtime/input/input_replay.h"
#include "runtime/input/key_codes.h"
#include "runtime/input/scan_codes.h"
#include "runtime/screen/event_pump.h"

namespace {

enum class KeyboardState { kNone, kCreated, kAcquired };

struct Keyboard {
  KeyboardState state = KeyboardState::kNone;
  std::array<uint8_t, 256> live{};  // folded from events as they arrive
  // Keys that went down since the last poll: a tap that is over before the poll still
  // shows as held by it, once.
  std::array<uint8_t, 256> pressedSincePoll{};
  std::array<uint8_t, 256> snapshot{};  // what the last PollKeys saw
  std::array<uint8_t, 256> letGoMemory{};
  std::array<uint8_t, 256> typedMemory{};
  // Keys that went down with Alt held since the last poll, and as that poll saw them: a
  // quick chord can come and go between two polls.
  std::array<uint8_t, 256> liveAltPresses{};
  std::array<uint8_t, 256> altPresses{};
  std::array<uint8_t, 256> codeMap{};  // engine code -> device code
  bool layoutMode = false;
  bool layoutMapBuilt = false;
  bool capsLock = false;
};

Keyboard keyboard;

constexpr int kLastTestedCode = 254;

void SetIdentityMap() {
  for (int i = 0; i < 256; ++i) keyboard.codeMap[i] = static_cast<uint8_t>(i);
}

// The letters' own codes follow the keyboard layout, so that the engine's code for Z means
// the key labelled Z whatever the layout.
constexpr uint8_t kLetterCodes[26] = {
    key_code::kA, key_code::kB, key_code::kC, key_code::kD, key_code::kE, key_code::kF,
    key_code::kG, key_code::kH, key_code::kI, key_code::kJ, key_code::kK, key_code::kL,
    key_code::kM, key_code::kN, key_code::kO, key_code::kP, key_code::kQ, key_code::kR,
    key_code::kS, key_code::kT, key_code::kU, key_code::kV, key_code::kW, key_code::kX,
    key_code::kY, key_code::kZ};

void BuildLayoutMap() {
  SetIdentityMap();
  for (int i = 0; i < 26; ++i) {
    SDL_Scancode key = SDL_GetScancodeFromKey(static_cast<SDL_Keycode>('a' + i));
    int code = ScanCodeFromSdl(key);
    if (code != 0) keyboard.codeMap[kLetterCodes[i]] = static_cast<uint8_t>(code);
  }
  keyboard.layoutMapBuilt = true;
}

int DeviceCode(int code) { return keyboard.layoutMode ? keyboard.codeMap[code] : code; }

bool Down(int code) { return (keyboard.snapshot[DeviceCode(code)] & 0x80) != 0; }

int LetGoOne(int code) {
  int device = DeviceCode(code);
  if (keyboard.snapshot[device] & 0x80) {
    keyboard.letGoMemory[device] = 1;
    return 0;
  }
  if (keyboard.letGoMemory[device]) {
    keyboard.letGoMemory[device] = 0;
    return 1;
  }
  return 0;
}

// Keypad keys give the same character whatever the layout and Num Lock say.
char KeypadCharacter(int code) {
  switch (code) {
    case key_code::kKeypad0: return '0';
    case key_code::kKeypad1: return '1';
    case key_code::kKeypad2: return '2';
    case key_code::kKeypad3: return '3';
    case key_code::kKeypad4: return '4';
    case key_code::kKeypad5: return '5';
    case key_code::kKeypad6: return '6';
    case key_code::kKeypad7: return '7';
    case key_code::kKeypad8: return '8';
    case key_code::kKeypad9: return '9';
    case key_code::kKeypadDivide: return '/';
    case key_code::kKeypadPoint: return '.';
    default: return 0;
  }
}

char ShiftedUsSymbol(char c) {
  static constexpr char kPlain[] = "1234567890-=[]\\;',./`";
  static constexpr char kShifted[] = "!@#$%^&*()_+{}|:\"<>?~";
  for (int i = 0; kPlain[i]; ++i)
    if (kPlain[i] == c) return kShifted[i];
  return c;
}

// The US layout, for when SDL has no keymap (no video subsystem, as in tests).
SDL_Keycode UsKeyOfScancode(SDL_Scancode key) {
  if (key >= SDL_SCANCODE_A && key <= SDL_SCANCODE_Z) return 'a' + (key - SDL_SCANCODE_A);
  if (key >= SDL_SCANCODE_1 && key <= SDL_SCANCODE_9) return '1' + (key - SDL_SCANCODE_1);
  switch (key) {
    case SDL_SCANCODE_0: return '0';
    case SDL_SCANCODE_SPACE: return ' ';
    case SDL_SCANCODE_MINUS: return '-';
    case SDL_SCANCODE_EQUALS: return '=';
    case SDL_SCANCODE_LEFTBRACKET: return '[';
    case SDL_SCANCODE_RIGHTBRACKET: return ']';
    case SDL_SCANCODE_BACKSLASH: return '\\';
    case SDL_SCANCODE_SEMICOLON: return ';';
    case SDL_SCANCODE_APOSTROPHE: return '\'';
    case SDL_SCANCODE_GRAVE: return '`';
    case SDL_SCANCODE_COMMA: return ',';
    case SDL_SCANCODE_PERIOD: return '.';
    case SDL_SCANCODE_SLASH: return '/';
    case SDL_SCANCODE_KP_MULTIPLY: return '*';
    case SDL_SCANCODE_KP_MINUS: return '-';
    case SDL_SCANCODE_KP_PLUS: return '+';
    default: return SDLK_UNKNOWN;
  }
}

// The character a released key types with the current modifiers, or 0 for none.
int CharacterOfKey(int code, bool shift) {
  if (char keypad = KeypadCharacter(code)) return static_cast<unsigned char>(keypad);
  if (code == key_code::kReturn || code == key_code::kKeypadEnter || code == key_code::kBackspace)
    return 0;
  SDL_Scancode scancode = SdlFromScanCode(code);
  SDL_Keycode key = SDL_GetKeyFromScancode(scancode);
  if (key == SDLK_UNKNOWN) key = UsKeyOfScancode(scancode);
  if (key >= 'a' && key <= 'z') {
    bool upper = shift != keyboard.capsLock;
    return upper ? key - 'a' + 'A' : key;
  }
  if (key >= 32 && key < 127) return shift ? ShiftedUsSymbol(static_cast<char>(key)) : key;
  if (key >= 160 && key < 256) return key;  // Latin-1 letters of European layouts
  return 0;
}

}  // namespace

void FoldKeyEvent(const SDL_KeyboardEvent& event) {
  keyboard.capsLock = (event.keysym.mod & KMOD_CAPS) != 0;
  int code = ScanCodeFromSdl(event.keysym.scancode);
  if (code == 0) return;
  keyboard.live[code] = event.type == SDL_KEYDOWN ? 0x80 : 0;
  if (event.type == SDL_KEYDOWN) keyboard.pressedSincePoll[code] = 0x80;
  if (event.type == SDL_KEYDOWN && !event.repeat && (event.keysym.mod & KMOD_ALT))
    keyboard.liveAltPresses[code] = 1;
}

int InitKeys() {
  if (keyboard.state != KeyboardState::kNone) return 1;
  if (!SDL_WasInit(SDL_INIT_EVENTS) && SDL_InitSubSystem(SDL_INIT_EVENTS) != 0) return 0;
  SetIdentityMap();
  SetInputEventSink(FoldInputEvent);
  keyboard.state = KeyboardState::kCreated;
  return 1;
}

int PollKeys() {
  if (keyboard.state == KeyboardState::kNone) return 0;
  PumpEvents();
  keyboard.state = KeyboardState::kAcquired;
  for (int code = 0; code < 256; ++code)
    keyboard.snapshot[code] = keyboard.live[code] | keyboard.pressedSincePoll[code];
  keyboard.pressedSincePoll.fill(0);
  keyboard.altPresses = keyboard.liveAltPresses;
  keyboard.liveAltPresses.fill(0);
  KeyPoll poll{keyboard.snapshot};
  PassKeyPoll(poll);
  keyboard.snapshot = poll.keys;
  // Alt chords work the screen, not the game: a recording neither keeps nor obeys them, and
  // playback takes them live.
  if (InputRecordingRunning()) keyboard.altPresses.fill(0);
  return 1;
}

int LiveKeyHeld(int code) {
  if (keyboard.state == KeyboardState::kNone || code < 0 || code > 255) return 0;
  return keyboard.live[code] & 0x80;
}

bool KeysReadable() { return keyboard.state == KeyboardState::kAcquired; }

int KeyHeld(int code) {
  if (keyboard.state != KeyboardState::kAcquired) return 0;
  if (code == -1) {
    for (int c = 0; c <= kLastTestedCode; ++c)
      if (Down(c)) return 1;
    return 0;
  }
  if (code < 0 || code > 255) return 0;
  return Down(code) ? 0x80 : 0;
}

int KeyPressedWithAlt(int code) {
  if (keyboard.state != KeyboardState::kAcquired || code < 0 || code > 255) return 0;
  return keyboard.altPresses[code];
}

int KeyLetGo(int code) {
  if (keyboard.state != KeyboardState::kAcquired) return 0;
  if (code == -1) {
    int any = 0;
    for (int c = 0; c <= kLastTestedCode; ++c) any |= LetGoOne(c);
    return any;
  }
  if (code < 0 || code > 255) return 0;
  return LetGoOne(code);
}

void SetKeyLayoutMode(int flags) {
  if (!keyboard.layoutMapBuilt) BuildLayoutMap();
  keyboard.layoutMode = (flags & 1) != 0;
  // The device is taken again with the new settings at the next poll.
  if (keyboard.state == KeyboardState::kAcquired) keyboard.state = KeyboardState::kCreated;
}

std::string TypedCharacters() {
  std::string typed;
  bool shift =
      (keyboard.snapshot[key_code::kLeftShift] | keyboard.snapshot[key_code::kRightShift]) & 0x80;
  for (int code = 0; code <= kLastTestedCode; ++code) {
    if (keyboard.snapshot[code] & 0x80) {
      keyboard.typedMemory[code] = 1;
    } else if (keyboard.typedMemory[code]) {
      keyboard.typedMemory[code] = 0;
      if (int c = CharacterOfKey(code, shift)) typed.push_back(static_cast<char>(c));
    }
  }
  // The characters follow the machine's keyboard layout, so playback takes the recorded ones.
  return PassTypedCharacters(std::move(typed));
}

std::string KeyLayoutLetters() {
  if (!keyboard.layoutMapBuilt) BuildLayoutMap();
  std::string letters;
  for (uint8_t code : kLetterCodes) letters.push_back(static_cast<char>(keyboard.codeMap[code]));
  return letters;
}

void UseKeyLayoutLetters(const std::string& letters) {
  if (letters.size() != std::size(kLetterCodes)) return;
  SetIdentityMap();
  for (size_t i = 0; i < letters.size(); ++i)
    keyboard.codeMap[kLetterCodes[i]] = static_cast<uint8_t>(letters[i]);
  keyboard.layoutMapBuilt = true;
}

void CloseKeys() { keyboard = Keyboard{}; }
