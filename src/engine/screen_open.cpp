#include "engine/screen_open.h"

#include <algorithm>
#include <cstdio>

#include "config/player_settings.h"
#include "config/window_override.h"
#include "engine/window_fit.h"
#include "runtime/base/nearest.h"
#include "runtime/base/services.h"
#include "runtime/input/pointer.h"
#include "runtime/screen/display.h"
#include "runtime/screen/windows.h"
#include "state/engine_state.h"
#include "world/screen_mapping.h"

namespace {

struct WindowPlace {
  int left = 0;
  int top = 0;
  WindowSize size;
};

// The configured window, shrunk to the usable desktop when it does not fit there, and then
// moved into it. A window that fits stays where it was asked for, on any monitor.
WindowPlace FitWindowToDesktop() {
  const WindowSize asked{Nearest(engine.screenWidth), Nearest(engine.screenHeight)};
  WindowPlace place{engine.windowLeft, engine.windowTop, asked};
  int left = 0, top = 0, width = 0, height = 0;
  if (!UsableDesktopArea(0, left, top, width, height)) return place;
  place.size = FitWindow(asked, {width, height}, engine.resBaseW, engine.resBaseH);
  if (place.size.width == asked.width && place.size.height == asked.height) return place;
  place.left = std::clamp(place.left, left, left + width - place.size.width);
  place.top = std::clamp(place.top, top, top + height - place.size.height);
  // A size the player typed is not changed silently.
  const WindowOverride& typed = RunWindowOverride();
  if (typed.windowMode == 1 && typed.width == asked.width && typed.height == asked.height) {
    std::fprintf(stderr,
                 "orbix: a %d x %d window does not fit the desktop (%d x %d usable); it opens "
                 "at %d x %d\n",
                 asked.width, asked.height, width, height, place.size.width, place.size.height);
  }
  return place;
}

// The world is drawn in the part of the window or display that FitScreenArea gives; the
// bars around it take the data set's border colour.
ScreenArea FitScreen(int outerWidth, int outerHeight) {
  const ScreenArea area = FitScreenArea(outerWidth, outerHeight, engine.resBaseW, engine.resBaseH,
                                        engine.baseAspect, RunPlayerSettings().keepAspect);
  SetScreenFitted(area.fitted);
  engine.screenWidth = static_cast<float>(area.width);
  engine.screenHeight = static_cast<float>(area.height);
  engine.screenPixelWidth = area.width;
  engine.screenPixelHeight = area.height;
  SetScreenBarColour(PackColour(engine.borderColourR, 1, 1));
  return area;
}

WindowSize openedWindow;

}  // namespace

WindowSize OpenedWindowSize() { return openedWindow; }

// A screen that does not open is not an error: the program runs on and draws nowhere.
// In a window the screen is the window, or the part of it the design fits: the stretched
// backgrounds, the overlays and the pointer's start are all sized from the size it was
// opened with, the size that fits the desktop.
void OpenWindowedScreen() {
  const WindowPlace place = FitWindowToDesktop();
  openedWindow = place.size;
  const ScreenArea area = FitScreen(place.size.width, place.size.height);
  OpenAppWindow(0, place.left, place.top, place.size.width, place.size.height, engine.windowTitle,
                engine.windowFlags);
  OpenDisplayInWindow(AppWindowHandle(0), area.left, area.top, area.width, area.height, 0, 0, 0);
  PlacePointer(0, 0);
}

void OpenFullScreen() {
  FitScreen(Nearest(engine.screenWidth), Nearest(engine.screenHeight));
  OpenDisplayFullscreen(engine.screenPixelWidth, engine.screenPixelHeight, engine.screenDepth,
                        engine.windowTitle);
}

void OpenConfiguredScreen() {
  if (engine.windowMode == 1) {
    OpenWindowedScreen();
  } else if (engine.windowMode == 0) {
    CountDesktops();
    engine.screenWidth = static_cast<float>(DesktopPixelWidth(0));
    engine.screenHeight = static_cast<float>(DesktopPixelHeight(0));
    OpenFullScreen();
  }
}
