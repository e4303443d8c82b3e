// The program's windows: one SDL window each when a display exists, an off-screen record
// otherwise, so that numbers and handles behave the same either way.
#include "runtime/screen/windows.h"

#include <SDL2/SDL.h>

#include <algorithm>

#include "runtime/base/numbered_table.h"
#include "runtime/screen/app_windows.h"
#include "runtime/screen/display_text.h"
#include "runtime/screen/display_window.h"
#include "runtime/screen/video_system.h"

namespace {

constexpr int kCentreOnScreen = 1;
constexpr int kCentreOnActiveWindow = 2;
constexpr int kMaximised = 0x1000000;
constexpr int kHidden = 0x10000000;
// Window handles are numbers of their own, well apart from window and image numbers.
constexpr int kFirstHandle = 0x2000;

// Never destroyed: a destructor run by exit() would call SDL for windows on a display that
// may be gone by then. CloseAllWindows closes them at the end of the program.
NumberedTable<AppWindow>& Windows() {
  static auto* table = new NumberedTable<AppWindow>;
  return *table;
}

int& LastHandle() {
  static int handle = kFirstHandle;
  return handle;
}

struct Placement {
  int x, y, width, height;
};

// The program's centring flags; without them the window goes where the caller said.
Placement PlaceWindow(int x, int y, int width, int height, int flags) {
  Placement place{x, y, width, height};
  if (flags & kCentreOnScreen) {
    SDL_Rect usable{0, 0, width, height};
    SDL_GetDisplayUsableBounds(0, &usable);
    place.width = std::min(width, usable.w);
    place.height = std::min(height, usable.h);
    place.x = usable.x + (usable.w - place.width) / 2;
    place.y = usable.y + (usable.h - place.height) / 2;
  } else if (flags & kCentreOnActiveWindow) {
    if (SDL_Window* active = SDL_GetKeyboardFocus()) {
      int ax = 0, ay = 0, aw = 0, ah = 0;
      SDL_GetWindowPosition(active, &ax, &ay);
      SDL_GetWindowSize(active, &aw, &ah);
      place.x = std::max(0, ax + (aw - width) / 2);
      place.y = std::max(0, ay + (ah - height) / 2);
    } else {
      place.x = place.y = SDL_WINDOWPOS_CENTERED;
    }
  }
  return place;
}

}  // namespace

AppWindow::~AppWindow() {
  if (!window) return;
  ReleaseDisplayWindow(window);
  // Not destroyed: the next screen shows in it (the display destroys it at the end).
  KeepWindowForNextScreen(window);
}

namespace {

// The program's one window made what a new window would be: titled, placed, sized and
// resizable, shown as the flags ask.
SDL_Window* ReuseProgramWindow(const std::string& title, const Placement& place, int flags) {
  SDL_Window* window = TakeWindowForAppWindow();
  if (!window) return nullptr;
  SDL_SetWindowTitle(window, TitleForDisplay(title).c_str());
  SDL_SetWindowBordered(window, SDL_TRUE);
  SDL_SetWindowResizable(window, SDL_TRUE);
  SDL_RestoreWindow(window);
  SDL_SetWindowSize(window, place.width, place.height);
  if (place.x != static_cast<int>(SDL_WINDOWPOS_UNDEFINED))
    SDL_SetWindowPosition(window, place.x, place.y);
  if (flags & kHidden) {
    SDL_HideWindow(window);
  } else {
    SDL_ShowWindow(window);
  }
  if (flags & kMaximised) SDL_MaximizeWindow(window);
  return window;
}

}  // namespace

AppWindow* FindAppWindowByHandle(int handle) {
  AppWindow* found = nullptr;
  if (handle == 0) return nullptr;
  Windows().ForEach([&](int, AppWindow& w) {
    if (w.handle == handle) found = &w;
  });
  return found;
}

void InitWindowSystem() { Windows().Clear(); }

int OpenAppWindow(int window, int x, int y, int width, int height, const std::string& title,
                  int flags) {
  if (window < -1) return 0;
  auto record = std::make_unique<AppWindow>();
  width = std::max(1, width);
  height = std::max(1, height);
  if (DisplayAvailable()) {
    Placement place = PlaceWindow(x, y, width, height, flags);
    // Drawn at the display's own pixels on a scaled desktop, and sized as the player likes:
    // the screen follows the window's size.
    Uint32 sdlFlags = (flags & kHidden) ? SDL_WINDOW_HIDDEN : SDL_WINDOW_SHOWN;
    sdlFlags |= SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI;
    if (flags & kMaximised) sdlFlags |= SDL_WINDOW_MAXIMIZED;
    record->window = ReuseProgramWindow(title, place, flags);
    if (!record->window)
      record->window = SDL_CreateWindow(TitleForDisplay(title).c_str(), place.x, place.y,
                                        place.width, place.height, sdlFlags);
    if (!record->window) return 0;
  }
  record->handle = ++LastHandle();
  return Windows().Put(window, std::move(record));
}

int AppWindowHandle(int window) {
  AppWindow* found = Windows().Find(window);
  return found ? found->handle : 0;
}

int AppWindowPlace(int window, int& left, int& top, int& width, int& height) {
  AppWindow* found = Windows().Find(window);
  if (!found || !found->window) return 0;
  SDL_GetWindowPosition(found->window, &left, &top);
  SDL_GetWindowSize(found->window, &width, &height);
  return 1;
}

void PlaceAppWindow(int window, int left, int top, int width, int height) {
  AppWindow* found = Windows().Find(window);
  if (!found || !found->window) return;
  SDL_SetWindowSize(found->window, std::max(1, width), std::max(1, height));
  SDL_SetWindowPosition(found->window, left, top);
}

int AppWindowPixelSize(int window, int& width, int& height) {
  AppWindow* found = Windows().Find(window);
  if (!found || !found->window) return 0;
  SDL_GetWindowSizeInPixels(found->window, &width, &height);
  return 1;
}

int AppWindowBorders(int window, int& top, int& left, int& bottom, int& right) {
  top = left = bottom = right = 0;
  AppWindow* found = Windows().Find(window);
  if (!found || !found->window) return 0;
  // A window manager frames a window once it is mapped and tells so in a property: the
  // events are pumped (not taken, the input keeps them) until it has, for a moment at most,
  // since without a window manager no frame ever comes.
  constexpr int kWaits = 20;
  constexpr Uint32 kWaitMilliseconds = 5;
  for (int wait = 0; wait <= kWaits; ++wait) {
    SDL_PumpEvents();
    if (SDL_GetWindowBordersSize(found->window, &top, &left, &bottom, &right) != 0) {
      top = left = bottom = right = 0;
      return 0;
    }
    if (top > 0 || left > 0 || bottom > 0 || right > 0) return 1;
    if (wait < kWaits) SDL_Delay(kWaitMilliseconds);
  }
  return 1;
}

void CloseAllWindows() { Windows().Clear(); }
