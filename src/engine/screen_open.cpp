#include "engine/screen_open.h"

#include <cstdio>
#include <string>
#include <vector>

#include "config/player_setting_keys.h"
#include "config/player_settings.h"
#include "config/window_override.h"
#include "runtime/base/nearest.h"
#include "runtime/base/services.h"
#include "runtime/screen/display.h"
#include "runtime/screen/windows.h"
#include "state/engine_state.h"
#include "world/screen_mapping.h"

namespace {

// WINDOWFLAGS' own bit for a window centred on the primary display, and the style bit of a
// window shown maximised, whose place and size are the window manager's.
constexpr int kCentreOnScreen = 1;
constexpr int kShownMaximised = 0x1000000;

// What this run knows of the window: the frame the window manager puts around it (learnt
// from the first window, so that later ones open in the right place at once), where the
// program itself last put it, and the place the next one is to take.
struct WindowMemory {
  FrameBorders borders;
  std::optional<DesktopRect> placed;
  std::optional<DesktopRect> nextPlace;
  WindowSize laidOut;
};
WindowMemory memory;

std::vector<DesktopRect> UsableDisplays() {
  std::vector<DesktopRect> displays;
  const int count = CountDesktops();
  for (int i = 0; i < count; ++i) {
    DesktopRect area;
    if (UsableDesktopArea(i, area.left, area.top, area.width, area.height))
      displays.push_back(area);
  }
  return displays;
}

// Where the window was asked to be: Alt+Enter's way back, the player's last place, the data
// set's LEFT and TOP (the start values 0, 0 ask for no place), or nowhere in particular.
std::optional<DesktopRect> AskedPlace(WindowSize asked) {
  if (memory.nextPlace) return memory.nextPlace;
  const PlayerSettings& player = RunPlayerSettings();
  if (player.windowLeft && player.windowTop)
    return DesktopRect{*player.windowLeft, *player.windowTop, asked.width, asked.height};
  if ((engine.config.windowFlags & kCentreOnScreen) ||
      (engine.config.windowLeft == 0 && engine.config.windowTop == 0))
    return std::nullopt;
  return DesktopRect{engine.config.windowLeft, engine.config.windowTop, asked.width, asked.height};
}

struct WindowChoice {
  DesktopRect window;
  bool placeKept = false;  // at the place asked for (moved onto the desktop), not centred
};

// The window's inside such that its whole frame lies on one display: the one that holds the
// place asked for, else the primary one, where it is centred. A place on no display that is
// there now (one taken away, say) is not kept.
WindowChoice ChooseWindowPlace(FrameBorders borders) {
  WindowSize asked{Nearest(engine.config.screenWidth), Nearest(engine.config.screenHeight)};
  std::optional<DesktopRect> place = AskedPlace(asked);
  if (place) asked = {place->width, place->height};
  const std::vector<DesktopRect> displays = UsableDisplays();
  if (displays.empty())
    return {{place ? place->left : engine.config.windowLeft,
             place ? place->top : engine.config.windowTop, asked.width, asked.height},
            true};
  int display = place ? DisplayHolding(*place, displays) : 0;
  if (display < 0) {
    place.reset();
    display = 0;
  }
  if (!place && !memory.placed && RunWindowOverride().width <= 0) {
    // The run's first window at the data set's own size grows with a large desktop.
    const DesktopRect& usable = displays[static_cast<size_t>(display)];
    asked = GrowToDesktop(asked, {usable.width - borders.left - borders.right,
                                  usable.height - borders.top - borders.bottom});
  }
  return {PlaceWindowFrame(asked, place, borders, displays[static_cast<size_t>(display)],
                           engine.config.resBaseW, engine.config.resBaseH),
          place.has_value()};
}

// A size the player typed is not changed silently.
void SayWhenTypedSizeChanged(const DesktopRect& window) {
  const WindowOverride& typed = RunWindowOverride();
  const int askedWidth = Nearest(engine.config.screenWidth),
            askedHeight = Nearest(engine.config.screenHeight);
  if (typed.windowMode != 1 || typed.width != askedWidth || typed.height != askedHeight) return;
  if (window.width == askedWidth && window.height == askedHeight) return;
  int left = 0, top = 0, width = 0, height = 0;
  UsableDesktopArea(0, left, top, width, height);
  std::fprintf(stderr,
               "orbix: a %d x %d window does not fit the desktop (%d x %d usable); it opens at %d "
               "x %d\n",
               askedWidth, askedHeight, width, height, window.width, window.height);
}

// The world is drawn in the part of the window or display that FitScreenArea gives; the
// bars around it take the data set's border colour.
ScreenArea FitScreen(int outerWidth, int outerHeight) {
  const ScreenArea area = FitScreenArea(outerWidth, outerHeight, engine.config.resBaseW,
                                        engine.config.resBaseH, engine.world.baseAspect,
                                        RunPlayerSettings().keepAspect);
  SetScreenFitted(area.fitted);
  engine.screen.displayPixelWidth = outerWidth;
  engine.config.screenWidth = static_cast<float>(area.width);
  engine.config.screenHeight = static_cast<float>(area.height);
  engine.screen.screenPixelWidth = area.width;
  engine.screen.screenPixelHeight = area.height;
  SetScreenBarColour(PackColour(engine.config.borderColourR, 1, 1));
  return area;
}

}  // namespace

WindowSize LaidOutWindowPixels() { return memory.laidOut; }

std::optional<DesktopRect> CurrentWindowPlace() {
  DesktopRect place;
  if (AppWindowPlace(0, place.left, place.top, place.width, place.height)) return place;
  // A window off-screen stays where and as large as it was opened.
  if (AppWindowHandle(0) != 0) return memory.placed;
  return std::nullopt;
}

void OpenNextWindowAt(DesktopRect place) { memory.nextPlace = place; }

void RememberWindowPlace() {
  const std::optional<DesktopRect> now = CurrentWindowPlace();
  if (!now || (memory.placed && *memory.placed == *now)) return;
  RecordPlayerSettings({{player_key::kWindowLeft, std::to_string(now->left)},
                        {player_key::kWindowTop, std::to_string(now->top)},
                        {player_key::kWindowWidth, std::to_string(now->width)},
                        {player_key::kWindowHeight, std::to_string(now->height)}});
  PlayerSettings& player = RunPlayerSettings();
  player.windowLeft = now->left;
  player.windowTop = now->top;
  player.windowWidth = now->width;
  player.windowHeight = now->height;
  memory.placed = now;
}

// In a window the screen is the window in pixels, or the part of it the design fits: the
// stretched backgrounds, the overlays and the pointer's start are all sized from it.
void ShowScreenInWindow() {
  int width = 0, height = 0;
  if (!AppWindowPixelSize(0, width, height)) {
    // Off-screen: the window is the size it was opened with.
    width = Nearest(engine.config.screenWidth);
    height = Nearest(engine.config.screenHeight);
    memory.laidOut = {};
  } else {
    memory.laidOut = {width, height};
  }
  const ScreenArea area = FitScreen(width, height);
  OpenDisplayInWindow(AppWindowHandle(0), area.left, area.top, area.width, area.height, 0, 0, 0);
}

// A screen that does not open is not an error: the program runs on and draws nowhere.
void OpenWindowedScreen() {
  const WindowChoice choice = ChooseWindowPlace(memory.borders);
  DesktopRect window = choice.window;
  memory.nextPlace.reset();
  // Window managers place a new window's frame, not its inside, where it is asked to be.
  OpenAppWindow(0, window.left - memory.borders.left, window.top - memory.borders.top, window.width,
                window.height, engine.config.windowTitle,
                engine.config.windowFlags & ~kCentreOnScreen);
  FrameBorders borders;
  if (!(engine.config.windowFlags & kShownMaximised) &&
      AppWindowBorders(0, borders.top, borders.left, borders.bottom, borders.right)) {
    if (borders != memory.borders) {
      // The first frame this run: the same choice again, now that the frame is known.
      memory.borders = borders;
      if (choice.placeKept) memory.nextPlace = window;
      window = ChooseWindowPlace(borders).window;
      memory.nextPlace.reset();
    }
    PlaceAppWindow(0, window.left, window.top, window.width, window.height);
  }
  SayWhenTypedSizeChanged(window);
  // Where the window manager let it be, which is what a later move by the player is told
  // from (off-screen: where it was put).
  memory.placed = window;
  memory.placed = CurrentWindowPlace();
  // The pointer stays where the player's mouse is: the next poll finds it there.
  ShowScreenInWindow();
}

void OpenFullScreen() {
  memory.laidOut = {};
  FitScreen(Nearest(engine.config.screenWidth), Nearest(engine.config.screenHeight));
  OpenDisplayFullscreen(engine.screen.screenPixelWidth, engine.screen.screenPixelHeight,
                        engine.config.screenDepth, engine.config.windowTitle);
}

void OpenConfiguredScreen() {
  if (engine.config.windowMode == 1) {
    OpenWindowedScreen();
  } else if (engine.config.windowMode == 0) {
    CountDesktops();
    engine.config.screenWidth = static_cast<float>(DesktopPixelWidth(0));
    engine.config.screenHeight = static_cast<float>(DesktopPixelHeight(0));
    OpenFullScreen();
  }
}
