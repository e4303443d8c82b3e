// The names of keys, pad buttons and pointer buttons, as players write them in their
// settings and as the controls help shows them.
#include <SDL2/SDL_keyboard.h>

#include <charconv>

#include "runtime/input/actions.h"
#include "runtime/input/scan_codes.h"

namespace {

constexpr int kPadButtons = 32;

std::string Lower(std::string_view text) {
  std::string out(text);
  for (char& c : out)
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  return out;
}

std::string WithoutSpaces(std::string_view text) {
  std::string out;
  for (char c : text)
    if (c != ' ') out.push_back(c);
  return out;
}

std::string_view Trim(std::string_view s) {
  const size_t first = s.find_first_not_of(" \t\r");
  if (first == std::string_view::npos) return {};
  return s.substr(first, s.find_last_not_of(" \t\r") - first + 1);
}

std::optional<int> Number(std::string_view text, int low, int high) {
  int n = 0;
  auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), n);
  if (error != std::errc() || end != text.data() + text.size() || n < low || n > high)
    return std::nullopt;
  return n;
}

// Names SDL does not know, or spells without the space players put in.
struct Alias {
  std::string_view name;  // lower case, no spaces
  SDL_Scancode key;
};
constexpr Alias kAliases[] = {
    {"enter", SDL_SCANCODE_RETURN},         {"esc", SDL_SCANCODE_ESCAPE},
    {"comma", SDL_SCANCODE_COMMA},          {"period", SDL_SCANCODE_PERIOD},
    {"semicolon", SDL_SCANCODE_SEMICOLON},  {"keypadenter", SDL_SCANCODE_KP_ENTER},
    {"keypadcomma", SDL_SCANCODE_KP_COMMA},
};

std::optional<InputBinding> KeyNamed(std::string_view name) {
  const std::string plain = Lower(WithoutSpaces(name));
  for (const Alias& alias : kAliases)
    if (alias.name == plain) return InputBinding{InputDevice::kKey, ScanCodeFromSdl(alias.key)};
  // SDL's names ("Page Up" as "PageUp") without regard to case or spaces.
  for (int k = SDL_SCANCODE_UNKNOWN + 1; k < SDL_NUM_SCANCODES; ++k) {
    const auto key = static_cast<SDL_Scancode>(k);
    const char* sdlName = SDL_GetScancodeName(key);
    if (sdlName == nullptr || *sdlName == '\0' || Lower(WithoutSpaces(sdlName)) != plain) continue;
    if (const int code = ScanCodeFromSdl(key)) return InputBinding{InputDevice::kKey, code};
  }
  return std::nullopt;
}

std::optional<InputBinding> PointerNamed(std::string_view rest) {
  const std::string which = Lower(Trim(rest));
  if (which == "left" || which == "1") return InputBinding{InputDevice::kPointer, 1};
  if (which == "right" || which == "2") return InputBinding{InputDevice::kPointer, 2};
  if (which == "middle" || which == "3") return InputBinding{InputDevice::kPointer, 3};
  return std::nullopt;
}

}  // namespace

std::optional<InputBinding> InputNamed(std::string_view name) {
  name = Trim(name);
  const std::string lower = Lower(name);
  if (lower.starts_with("pad ")) {
    const auto button = Number(Trim(name.substr(4)), 1, kPadButtons);
    if (!button) return std::nullopt;
    return InputBinding{InputDevice::kPad, *button};
  }
  if (lower.starts_with("mouse ")) return PointerNamed(name.substr(6));
  // A key without a name of its own, by its scan code.
  if (lower.starts_with("key ")) {
    const auto code = Number(Trim(name.substr(4)), 1, 255);
    if (!code) return std::nullopt;
    return InputBinding{InputDevice::kKey, *code};
  }
  if (name.empty()) return std::nullopt;
  return KeyNamed(name);
}

std::string InputName(const InputBinding& input) {
  switch (input.device) {
    case InputDevice::kPad: return "Pad " + std::to_string(input.code);
    case InputDevice::kPointer:
      return input.code == 1 ? "Mouse Left" : input.code == 2 ? "Mouse Right" : "Mouse Middle";
    case InputDevice::kKey: break;
  }
  const SDL_Scancode key = SdlFromScanCode(input.code);
  const char* name = SDL_GetScancodeName(key);
  // SDL names these by the list separator ("," and "Keypad ,").
  if (key == SDL_SCANCODE_COMMA) return "Comma";
  if (key == SDL_SCANCODE_KP_COMMA) return "Keypad Comma";
  // Every name written must read back as the same key: one that would not (a separator in
  // it, another key found first by it) is written by its code.
  const std::string byCode = "Key " + std::to_string(input.code);
  if (name == nullptr || *name == '\0' ||
      std::string_view(name).find(',') != std::string_view::npos)
    return byCode;
  const std::optional<InputBinding> back = InputNamed(name);
  if (!back || !(*back == input)) return byCode;
  return name;
}

bool ParseInputList(std::string_view text, std::vector<InputBinding>& inputs, std::string& bad) {
  std::vector<InputBinding> parsed;
  text = Trim(text);
  while (!text.empty()) {
    const size_t comma = text.find(',');
    const std::string_view item = Trim(text.substr(0, comma));
    text = comma == std::string_view::npos ? std::string_view() : text.substr(comma + 1);
    const std::optional<InputBinding> input = InputNamed(item);
    if (!input) {
      bad = std::string(item);
      return false;
    }
    bool known = false;
    for (const InputBinding& b : parsed) known = known || b == *input;
    if (!known) parsed.push_back(*input);
  }
  inputs = std::move(parsed);
  return true;
}

std::string InputListText(const std::vector<InputBinding>& inputs) {
  std::string text;
  for (const InputBinding& input : inputs) text += (text.empty() ? "" : ", ") + InputName(input);
  return text;
}
