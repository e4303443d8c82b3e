#include "runtime/input/pointer.h"

#include <SDL2/SDL.h>

#include <algorithm>
#include <cstring>

#include "runtime/input/input_devices.h"
#include "runtime/input/input_events.h"
#include "runtime/input/input_replay.h"
#include "runtime/screen/event_pump.h"
#include "runtime/screen/framebuffer.h"
#include "runtime/screen/sdl_window.h"

namespace {

struct Pointer {
  bool created = false;
  int x = 0, y = 0;
  int moveX = 0, moveY = 0, wheel = 0;  // of the last poll
  int buttons[3] = {0, 0, 0};           // left, right, middle, as of the last poll
  // Folded from events since the last poll. Sums are kept in 64 bits and clamped when
  // taken, so no storm of events can overflow them.
  long long pendingX = 0, pendingY = 0, pendingWheel = 0;
  int liveButtons[3] = {0, 0, 0};
  int pressedSincePoll[3] = {0, 0, 0};  // a click over before the poll still counts once
  bool absoluteSeen = false;            // windowed: the cursor's own position is known
  int absoluteX = 0, absoluteY = 0;
  bool captured = false;  // cursor hidden and confined
  bool grabInWindow = true;
  // The screen the pointer was last taken on: a switch between window and full screen, a
  // new size or new bars make the pointer be found anew where the system's pointer is.
  struct Layout {
    SDL_Window* window = nullptr;
    bool fullscreen = false;
    int width = 0, height = 0, originX = 0, originY = 0;
    bool operator==(const Layout&) const = default;
  } layout;
};

Pointer pointer;

// Without a real display (tests, CI) there is no window to be in the background of.
bool HasRealDisplay() {
  const char* driver = SDL_GetCurrentVideoDriver();
  return driver && std::strcmp(driver, "dummy") != 0 && std::strcmp(driver, "offscreen") != 0;
}

SDL_Window* ProgramWindow() { return HasRealDisplay() ? ProgramSdlWindow() : nullptr; }

bool IsFullscreen(SDL_Window* window) {
  return window && (SDL_GetWindowFlags(window) & SDL_WINDOW_FULLSCREEN) != 0;
}

bool InForeground(SDL_Window* window) {
  if (!window) return true;
  return IsFullscreen(window) || SDL_GetKeyboardFocus() == window;
}

void Release(SDL_Window* window) {
  if (!pointer.captured) return;
  SDL_SetRelativeMouseMode(SDL_FALSE);
  if (window) SDL_SetWindowGrab(window, SDL_FALSE);
  SDL_ShowCursor(SDL_ENABLE);
  pointer.captured = false;
}

// In a window and in full screen alike the pointer is where the system's pointer is, which
// is hidden (the game draws its own) and kept inside; a window may let it go.
void Capture(SDL_Window* window) {
  if (pointer.captured || !window) return;
  if (!IsFullscreen(window) && !pointer.grabInWindow) return;
  SDL_SetWindowGrab(window, SDL_TRUE);
  SDL_ShowCursor(SDL_DISABLE);
  pointer.captured = true;
}

Pointer::Layout CurrentLayout(SDL_Window* window) {
  Pointer::Layout layout;
  layout.window = window;
  layout.fullscreen = IsFullscreen(window);
  const Framebuffer& screen = BackBuffer();
  layout.width = screen.width;
  layout.height = screen.height;
  FrameOriginInWindow(layout.originX, layout.originY);
  return layout;
}

// Where the system's pointer is now, in the window's coordinates, as a motion event would
// say: nothing moves it at a switch, so no event would tell.
void FindSystemPointer(SDL_Window* window) {
  int globalX = 0, globalY = 0, windowX = 0, windowY = 0;
  SDL_GetGlobalMouseState(&globalX, &globalY);
  SDL_GetWindowPosition(window, &windowX, &windowY);
  pointer.absoluteSeen = true;
  pointer.absoluteX = globalX - windowX;
  pointer.absoluteY = globalY - windowY;
}

// After a switch the grab and the position are taken again on the screen as it is now.
void FollowLayout(SDL_Window* window) {
  const Pointer::Layout now = CurrentLayout(window);
  if (now == pointer.layout) return;
  const bool first = pointer.layout.window == nullptr && pointer.layout.width == 0;
  pointer.layout = now;
  Release(window);
  if (window && !first) FindSystemPointer(window);
}

int ClampedSum(long long v) {
  return static_cast<int>(std::clamp<long long>(v, -1000000000LL, 1000000000LL));
}

int ClampToScreen(long long v, int size) {
  if (v < 0) return 0;
  if (size > 0 && v >= size) return size - 1;
  return static_cast<int>(std::min<long long>(v, 1000000000LL));
}

int ButtonIndex(Uint8 sdlButton) {
  switch (sdlButton) {
    case SDL_BUTTON_LEFT: return 0;
    case SDL_BUTTON_RIGHT: return 1;
    case SDL_BUTTON_MIDDLE: return 2;
    default: return -1;
  }
}

}  // namespace

void FoldPointerEvent(const SDL_Event& event) {
  switch (event.type) {
    case SDL_MOUSEMOTION:
      pointer.pendingX += event.motion.xrel;
      pointer.pendingY += event.motion.yrel;
      if (!SDL_GetRelativeMouseMode() && event.motion.windowID != 0) {
        pointer.absoluteSeen = true;
        pointer.absoluteX = event.motion.x;
        pointer.absoluteY = event.motion.y;
      }
      break;
    case SDL_MOUSEWHEEL: {
      long long steps = event.wheel.y;
      if (event.wheel.direction == SDL_MOUSEWHEEL_FLIPPED) steps = -steps;
      pointer.pendingWheel += steps;
      break;
    }
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP: {
      int i = ButtonIndex(event.button.button);
      if (i < 0) break;
      pointer.liveButtons[i] = event.type == SDL_MOUSEBUTTONDOWN ? 1 : 0;
      if (event.type == SDL_MOUSEBUTTONDOWN) pointer.pressedSincePoll[i] = 1;
      break;
    }
    default: break;
  }
}

int InitPointer() {
  if (!SDL_WasInit(SDL_INIT_EVENTS) && SDL_InitSubSystem(SDL_INIT_EVENTS) != 0) return 0;
  SetInputEventSink(FoldInputEvent);
  pointer.created = true;
  return 1;
}

namespace {

int PollLivePointer() {
  pointer.moveX = pointer.moveY = pointer.wheel = 0;
  if (!pointer.created) return 0;
  PumpEvents();
  SDL_Window* window = ProgramWindow();
  if (!InForeground(window)) {
    Release(window);
    pointer.pendingX = pointer.pendingY = pointer.pendingWheel = 0;
    pointer.absoluteSeen = false;
    std::fill(std::begin(pointer.pressedSincePoll), std::end(pointer.pressedSincePoll), 0);
    return 0;
  }
  FollowLayout(window);
  Capture(window);

  pointer.moveX = ClampedSum(pointer.pendingX);
  pointer.moveY = ClampedSum(pointer.pendingY);
  pointer.wheel = ClampedSum(pointer.pendingWheel);
  pointer.pendingX = pointer.pendingY = pointer.pendingWheel = 0;
  for (int i = 0; i < 3; ++i) {
    pointer.buttons[i] = pointer.liveButtons[i] | pointer.pressedSincePoll[i];
    pointer.pressedSincePoll[i] = 0;
  }

  const Framebuffer& screen = BackBuffer();
  if (pointer.absoluteSeen) {
    int originX = 0, originY = 0;
    FrameOriginInWindow(originX, originY);
    int pixelX = pointer.absoluteX, pixelY = pointer.absoluteY;
    WindowPointToPixels(pixelX, pixelY);
    pointer.x = ClampToScreen(static_cast<long long>(pixelX) - originX, screen.width);
    pointer.y = ClampToScreen(static_cast<long long>(pixelY) - originY, screen.height);
  } else {
    pointer.x = ClampToScreen(static_cast<long long>(pointer.x) + pointer.moveX, screen.width);
    pointer.y = ClampToScreen(static_cast<long long>(pointer.y) + pointer.moveY, screen.height);
  }
  return 1;
}

}  // namespace

int PollPointer() {
  PointerPoll poll;
  poll.ok = PollLivePointer();
  poll.x = pointer.x;
  poll.y = pointer.y;
  poll.moveX = pointer.moveX;
  poll.moveY = pointer.moveY;
  poll.wheel = pointer.wheel;
  for (int i = 0; i < 3; ++i) poll.buttons |= pointer.buttons[i] ? 1 << i : 0;
  const int ok = PassPointerPoll(poll);
  pointer.x = poll.x;
  pointer.y = poll.y;
  pointer.moveX = poll.moveX;
  pointer.moveY = poll.moveY;
  pointer.wheel = poll.wheel;
  for (int i = 0; i < 3; ++i) pointer.buttons[i] = (poll.buttons >> i) & 1;
  return ok;
}

int PointerX() { return pointer.x; }
int PointerY() { return pointer.y; }
int PointerMoveX() { return pointer.moveX; }
int PointerMoveY() { return pointer.moveY; }
int PointerWheelSteps() { return pointer.wheel; }

int PointerButtonHeld(int button) {
  if (button < 1 || button > 3) return 0;
  return pointer.buttons[button - 1];
}

void PlacePointer(int x, int y) {
  pointer.x = x;
  pointer.y = y;
  SDL_Window* window = ProgramWindow();
  if (window && InForeground(window) && SDL_GetKeyboardFocus() == window) {
    int originX = 0, originY = 0;
    FrameOriginInWindow(originX, originY);
    int windowX = x + originX, windowY = y + originY;
    PixelsToWindowPoint(windowX, windowY);
    SDL_WarpMouseInWindow(window, windowX, windowY);
    pointer.absoluteX = windowX;
    pointer.absoluteY = windowY;
  }
}

void SetPointerGrabInWindow(bool grab) {
  pointer.grabInWindow = grab;
  SDL_Window* window = ProgramWindow();
  if (!pointer.grabInWindow && !IsFullscreen(window)) Release(window);
}

void TogglePointerGrab() { SetPointerGrabInWindow(!pointer.grabInWindow); }

int PointerGrabbedInWindow() { return pointer.grabInWindow ? 1 : 0; }

void ClosePointer() {
  Release(ProgramWindow());
  pointer = Pointer{};
}
