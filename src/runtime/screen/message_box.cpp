// Message boxes with the Windows style codes the data and the engine use: the low four
// bits choose the buttons, the next four the icon; the result is the Windows number of
// the button pressed.
#include <SDL2/SDL.h>

#include <cstdio>
#include <vector>

#include "runtime/screen/display_text.h"
#include "runtime/screen/video_system.h"
#include "runtime/screen/sdl_window.h"
#include "runtime/screen/windows.h"

namespace {

enum ButtonId { kOk = 1, kCancel = 2, kAbort = 3, kRetry = 4, kIgnore = 5, kYes = 6, kNo = 7 };

struct Button {
  ButtonId id;
  const char* label;
};

// By button set (style & 0xF); the first button is the default, and the last one answers
// Escape or closing the box.
std::vector<Button> ButtonsFor(int style) {
  switch (style & 0xF) {
    case 1: return {{kOk, "OK"}, {kCancel, "Cancel"}};
    case 2: return {{kAbort, "Abort"}, {kRetry, "Retry"}, {kIgnore, "Ignore"}};
    case 3: return {{kYes, "Yes"}, {kNo, "No"}, {kCancel, "Cancel"}};
    case 4: return {{kYes, "Yes"}, {kNo, "No"}};
    case 5: return {{kRetry, "Retry"}, {kCancel, "Cancel"}};
    default: return {{kOk, "OK"}};
  }
}

Uint32 IconFor(int style) {
  switch (style & 0xF0) {
    case 0x10: return SDL_MESSAGEBOX_ERROR;
    case 0x30: return SDL_MESSAGEBOX_WARNING;
    case 0x40: return SDL_MESSAGEBOX_INFORMATION;
    default: return 0;
  }
}

// 0 when the box could not be shown.
int ShowOnDisplay(const std::string& title, const std::string& text, int style) {
  std::vector<Button> buttons = ButtonsFor(style);
  std::vector<SDL_MessageBoxButtonData> data;
  for (size_t i = 0; i < buttons.size(); ++i) {
    Uint32 flags = 0;
    if (i == 0) flags |= SDL_MESSAGEBOX_BUTTON_RETURNKEY_DEFAULT;
    if (i + 1 == buttons.size()) flags |= SDL_MESSAGEBOX_BUTTON_ESCAPEKEY_DEFAULT;
    data.push_back({flags, buttons[i].id, buttons[i].label});
  }
  std::string utf8Title = TextForDisplay(title), utf8Text = TextForDisplay(text);
  SDL_MessageBoxData box{};
  box.flags = IconFor(style);
  box.window = ProgramSdlWindow();
  box.title = utf8Title.c_str();
  box.message = utf8Text.c_str();
  box.numbuttons = static_cast<int>(data.size());
  box.buttons = data.data();
  int pressed = 0;
  if (SDL_ShowMessageBox(&box, &pressed) != 0) return 0;
  return pressed > 0 ? pressed : buttons.back().id;
}

}  // namespace

int ShowMessageBox(const std::string& title, const std::string& text, int flags) {
  if (DisplayAvailable()) {
    if (int pressed = ShowOnDisplay(title, text, flags)) return pressed;
  }
  // Nobody can answer: the box counts as closed at once with its default button.
  std::fprintf(stderr, "%s\n%s\n", title.c_str(), text.c_str());
  return ButtonsFor(flags).front().id;
}
