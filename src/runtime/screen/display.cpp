// The screen: the framebuffer, the window it is shown in (none when no display exists,
// the screen then lives off-screen), and the pacing of frames.
#include "runtime/screen/display.h"

#include <SDL2/SDL.h>

#include <algorithm>
#include <chrono>
#include <climits>
#include <cstdlib>
#include <cstdint>
#include <thread>

#include "runtime/platform/environment.h"
#include "runtime/platform/free_memory.h"
#include "runtime/screen/app_windows.h"
#include "runtime/screen/display_stand_in.h"
#include "runtime/screen/display_text.h"
#include "runtime/screen/display_window.h"
#include "runtime/screen/frame_pacer.h"
#include "runtime/screen/framebuffer.h"
#include "runtime/screen/image_table.h"
#include "runtime/screen/picture_readers.h"
#include "runtime/screen/sdl_window.h"
#include "runtime/screen/video_system.h"
#include "runtime/screen/window_pixels.h"
#include "runtime/screen/window_presenter.h"

namespace {

constexpr int kDefaultRefreshRate = 60;

// A display standing in for the real one (display_stand_in.h): its refresh rate, whether
// presents wait for its blank, and its own clock, which waiting moves on instead of sleeping.
struct SimulatedDisplay {
  bool on = false;
  int refreshRate = 0;
  bool waitsForBlank = false;
  FramePacer::Clock::duration elapsed{};
};
SimulatedDisplay simulated;

struct Screen {
  bool fullscreen = false;
  int depth = 32;
  SDL_Window* ownWindow = nullptr;   // the full-screen window, which the display holds
  SDL_Window* keptWindow = nullptr;  // a closed program window, for the next screen
  WindowPresenter presenter;
  FramePacer pacer;
  bool focused = true;
  bool minimised = false;
  bool closeRequested = false;
  uint32_t barColour = 0;  // around a frame smaller than its window
};

// Never destroyed, as the window table: CloseDisplay ends the screen while the display
// is there, and no exit handler may call SDL for its renderer after that.
Screen& TheScreen() {
  static auto* screen = new Screen;
  return *screen;
}

// 15 and 16 bits reduce key colours before comparing, 24 and 32 compare them exactly;
// 8-bit palette screens are never used, so any other depth counts as 32.
int UsableDepth(int depth) { return depth == 15 || depth == 16 || depth == 24 ? depth : 32; }

void SizeFramebuffer(int width, int height) {
  Framebuffer& frame = BackBuffer();
  frame.width = width;
  frame.height = height;
  frame.pixels.assign(static_cast<size_t>(width) * static_cast<size_t>(height), 0);
}

void DestroyKeptWindow() {
  Screen& screen = TheScreen();
  if (screen.keptWindow) SDL_DestroyWindow(screen.keptWindow);
  screen.keptWindow = nullptr;
}

// The window a full screen shows in: the program's window, kept from before the switch,
// made full screen; a new one when there is none.
SDL_Window* FullScreenWindow(const std::string& title, int width, int height) {
  Screen& screen = TheScreen();
  if (SDL_Window* window = screen.keptWindow) {
    screen.keptWindow = nullptr;
    SDL_SetWindowTitle(window, TitleForDisplay(title).c_str());
    // Covering the display first: without a window manager no one else makes the window
    // as large as the full screen it now is.
    SDL_Rect bounds{0, 0, width, height};
    SDL_GetDisplayBounds(std::max(0, SDL_GetWindowDisplayIndex(window)), &bounds);
    SDL_SetWindowPosition(window, bounds.x, bounds.y);
    SDL_SetWindowSize(window, bounds.w, bounds.h);
    if (SDL_SetWindowFullscreen(window, SDL_WINDOW_FULLSCREEN_DESKTOP) == 0) {
      // A moment for the window system to make the window that large before a renderer
      // is made for it (events pumped, not taken: the input keeps them).
      for (int wait = 0; wait < 4; ++wait) {
        SDL_PumpEvents();
        SDL_Delay(15);
      }
      return window;
    }
    SDL_DestroyWindow(window);
  }
  return SDL_CreateWindow(
      TitleForDisplay(title).c_str(), SDL_WINDOWPOS_UNDEFINED, SDL_WINDOWPOS_UNDEFINED, width,
      height, SDL_WINDOW_FULLSCREEN_DESKTOP | SDL_WINDOW_ALLOW_HIGHDPI | SDL_WINDOW_RESIZABLE);
}

// Ends the current screen, keeping the images: they belong to the program, not to one
// screen.
void CloseScreen() {
  Screen& screen = TheScreen();
  screen.presenter.Detach();
  if (screen.ownWindow) {
    SDL_DestroyWindow(screen.ownWindow);
    SDL_ShowCursor(SDL_ENABLE);
  }
  screen.ownWindow = nullptr;
  screen.fullscreen = false;
  screen.depth = 32;
  screen.focused = true;
  screen.minimised = false;
  SizeFramebuffer(0, 0);
}

int WindowRefreshRate(SDL_Window* window) {
  if (simulated.on) return simulated.refreshRate > 0 ? simulated.refreshRate : kDefaultRefreshRate;
  SDL_DisplayMode mode{};
  if (window && SDL_GetWindowDisplayMode(window, &mode) == 0 && mode.refresh_rate > 0)
    return mode.refresh_rate;
  return kDefaultRefreshRate;
}

// Everything but the window: the framebuffer, the depth and the pacing.
void StartScreen(int width, int height, int depth, bool fullscreen, SDL_Window* window) {
  Screen& screen = TheScreen();
  screen.fullscreen = fullscreen;
  screen.depth = UsableDepth(depth);
  // The world keeps its own rate in a window and in full screen alike. A display slower
  // than the world would hold every step until its blank, so there frames are shown at once.
  const int refreshRate = WindowRefreshRate(window);
  if (refreshRate < kWorldStepsPerSecond - 1) screen.presenter.StopWaitingForBlank();
  const bool waitsForBlank = simulated.on ? simulated.waitsForBlank : screen.presenter.vsync();
  screen.pacer = FramePacer(PacingRate(refreshRate, waitsForBlank));
  screen.closeRequested = false;
  SizeFramebuffer(width, height);
}

bool ScreenSizeAllowed(int width, int height) { return PictureSizeAllowed(width, height); }

// What a present and the pacing after it take on the simulated display: the wait for the
// next blank (a present always waits for one that is still to come), then the pacer's sleep.
void PassSimulatedFrameTime(FramePacer& pacer) {
  using Clock = FramePacer::Clock;
  if (simulated.waitsForBlank && simulated.refreshRate > 0) {
    const Clock::duration blank = std::chrono::duration_cast<Clock::duration>(
                                      std::chrono::seconds(1)) /
                                  simulated.refreshRate;
    simulated.elapsed = (simulated.elapsed / blank + 1) * blank;
  }
  simulated.elapsed += pacer.WaitBefore(Clock::time_point{} + simulated.elapsed);
}

bool ShowsFrames(const Screen& screen) {
  if (!screen.presenter.window() || screen.minimised) return false;
  return screen.focused || !screen.fullscreen;  // a full-screen display in the background rests
}

}  // namespace

void NameWindowClass(const std::string& name) {
  // SDL reads the class from its environment when it makes a window; a value the user
  // set there stays.
  SetEnvironment("SDL_VIDEO_X11_WMCLASS", name, false);
  SetEnvironment("SDL_VIDEO_WAYLAND_WMCLASS", name, false);
}

int InitDisplaySystem() {
  VideoStarted();
  return 1;
}

int ScreenColourDepth() { return TheScreen().depth; }

int OpenDisplayFullscreen(int width, int height, int depth, const std::string& title) {
  CloseScreen();
  width = static_cast<uint16_t>(width);
  height = static_cast<uint16_t>(height);
  depth = static_cast<uint16_t>(depth);
  if (!ScreenSizeAllowed(width, height)) return 0;
  Screen& screen = TheScreen();
  if (DisplayAvailable()) {
    // The window covers the desktop even where no window manager makes it: a frame of
    // another shape is shown in the middle of it, with bars beside it.
    int windowWidth = width, windowHeight = height;
    SDL_DisplayMode desktop{};
    if (SDL_GetDesktopDisplayMode(0, &desktop) == 0) {
      windowWidth = std::max(width, desktop.w);
      windowHeight = std::max(height, desktop.h);
    }
    SDL_Window* window = FullScreenWindow(title, windowWidth, windowHeight);
    if (!window) return 0;
    if (!screen.presenter.Attach(window, width, height, FramePlacement::kFit)) {
      SDL_DestroyWindow(window);
      return 0;
    }
    screen.ownWindow = window;
    screen.presenter.SetBarColour(screen.barColour);
    SDL_ShowCursor(SDL_DISABLE);
  }
  StartScreen(width, height, depth, true, screen.ownWindow);
  return 1;
}

int OpenDisplayInWindow(int windowHandle, int x, int y, int width, int height, int stretch,
                        int rightMargin, int bottomMargin) {
  AppWindow* target = FindAppWindowByHandle(windowHandle);
  if (!target) return 0;
  CloseScreen();
  width = static_cast<uint16_t>(width);
  height = static_cast<uint16_t>(height);
  if (!ScreenSizeAllowed(width, height)) return 0;
  Screen& screen = TheScreen();
  if (target->window) {
    FramePlacement placement = stretch ? FramePlacement::kStretch : FramePlacement::kTopLeft;
    if (!screen.presenter.Attach(target->window, width, height, placement, rightMargin,
                                 bottomMargin))
      return 0;
    screen.presenter.SetFrameOffset(x, y);
    screen.presenter.SetBarColour(screen.barColour);
  }
  StartScreen(width, height, 32, false, target->window);
  return 1;
}

void ShowFrame() {
  Screen& screen = TheScreen();
  if (ShowsFrames(screen)) screen.presenter.Show(BackBuffer());
  if (simulated.on) {
    PassSimulatedFrameTime(screen.pacer);
    return;
  }
  std::this_thread::sleep_for(screen.pacer.WaitBefore(FramePacer::Clock::now()));
}

int FreeVideoMemory() {
  // There is no separate video memory: images live in main memory, so report what is free
  // there.
  return static_cast<int>(std::min<std::uint64_t>(FreeMemoryBytes(), INT_MAX));
}

void CloseDisplay() {
  CloseScreen();
  DestroyKeptWindow();
  ImageTable().Clear();
}

void SetScreenBarColour(int colour) {
  Screen& screen = TheScreen();
  screen.barColour = PixelFromColour(colour);
  screen.presenter.SetBarColour(screen.barColour);
}

void FrameOriginInWindow(int& x, int& y) {
  Screen& screen = TheScreen();
  const SDL_Point origin = screen.presenter.window() ? screen.presenter.FrameOrigin()
                                                     : SDL_Point{0, 0};
  x = origin.x;
  y = origin.y;
}

namespace {

// The window's size in its own coordinates and in pixels; false without a window.
bool WindowSides(int& width, int& height, int& pixelWidth, int& pixelHeight) {
  SDL_Window* window = TheScreen().presenter.window();
  if (!window) return false;
  SDL_GetWindowSize(window, &width, &height);
  SDL_GetWindowSizeInPixels(window, &pixelWidth, &pixelHeight);
  return true;
}

}  // namespace

void WindowPointToPixels(int& x, int& y) {
  int width = 0, height = 0, pixelWidth = 0, pixelHeight = 0;
  if (!WindowSides(width, height, pixelWidth, pixelHeight)) return;
  x = WindowToPixels(x, width, pixelWidth);
  y = WindowToPixels(y, height, pixelHeight);
}

void PixelsToWindowPoint(int& x, int& y) {
  int width = 0, height = 0, pixelWidth = 0, pixelHeight = 0;
  if (!WindowSides(width, height, pixelWidth, pixelHeight)) return;
  x = PixelsToWindow(x, width, pixelWidth);
  y = PixelsToWindow(y, height, pixelHeight);
}

int DisplayCloseRequested() { return TheScreen().closeRequested ? 1 : 0; }

int DisplayShownInWindow() { return TheScreen().presenter.window() ? 1 : 0; }

SDL_Window* ProgramSdlWindow() { return TheScreen().presenter.window(); }

void HandleDisplayWindowEvent(const SDL_WindowEvent& event) {
  Screen& screen = TheScreen();
  if (event.event == SDL_WINDOWEVENT_CLOSE) {
    screen.closeRequested = true;
    return;
  }
  SDL_Window* window = screen.presenter.window();
  if (!window || event.windowID != SDL_GetWindowID(window)) return;
  switch (event.event) {
    case SDL_WINDOWEVENT_FOCUS_GAINED: screen.focused = true; break;
    case SDL_WINDOWEVENT_FOCUS_LOST: screen.focused = false; break;
    case SDL_WINDOWEVENT_MINIMIZED: screen.minimised = true; break;
    case SDL_WINDOWEVENT_RESTORED:
    case SDL_WINDOWEVENT_MAXIMIZED:
    case SDL_WINDOWEVENT_SHOWN: screen.minimised = false; break;
    case SDL_WINDOWEVENT_SIZE_CHANGED:
    case SDL_WINDOWEVENT_EXPOSED:
      if (ShowsFrames(screen)) screen.presenter.Repaint();
      break;
    default: break;
  }
}

void NoteDisplayQuit() { TheScreen().closeRequested = true; }

void KeepWindowForNextScreen(SDL_Window* window) {
  if (!window) return;
  DestroyKeptWindow();
  TheScreen().keptWindow = window;
}

SDL_Window* TakeWindowForAppWindow() {
  Screen& screen = TheScreen();
  SDL_Window* window = screen.ownWindow;
  if (window) {
    // The window stays: it is no longer the screen's own.
    screen.ownWindow = nullptr;
    CloseScreen();
    SDL_ShowCursor(SDL_ENABLE);
    if (SDL_SetWindowFullscreen(window, 0) != 0) {
      SDL_DestroyWindow(window);
      window = nullptr;
    }
  } else {
    window = screen.keptWindow;
    screen.keptWindow = nullptr;
  }
  return window;
}

void ReleaseDisplayWindow(SDL_Window* window) {
  Screen& screen = TheScreen();
  if (screen.presenter.window() == window) screen.presenter.Detach();
}

int OpenNeverShownScreen(int width, int height, int depth) {
  CloseScreen();
  if (!ScreenSizeAllowed(width, height)) return 0;
  StartScreen(width, height, depth, true, nullptr);
  return 1;
}

void StandInDisplay(int refreshRate, bool waitsForBlank) {
  simulated = {true, refreshRate, waitsForBlank, {}};
}

void StopStandInDisplay() { simulated = {}; }

double StandInDisplaySeconds() { return std::chrono::duration<double>(simulated.elapsed).count(); }

int WindowFocusLost() {
  const Screen& screen = TheScreen();
  return !screen.focused && !screen.fullscreen ? 1 : 0;
}

void SetScreenFocus(bool focused) { TheScreen().focused = focused; }
