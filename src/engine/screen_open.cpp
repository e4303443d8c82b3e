#include "engine/screen_open.h"

#include "runtime/base/nearest.h"
#include "runtime/input/pointer.h"
#include "runtime/screen/display.h"
#include "runtime/screen/windows.h"
#include "state/engine_state.h"

// A screen that does not open is not an error: the program runs on and draws nowhere.
// In a window the screen is the window: the stretched backgrounds, the overlays and the
// pointer's start are all sized from the size it was opened with.
void OpenWindowedScreen() {
  const int width = Nearest(engine.screenWidth);
  const int height = Nearest(engine.screenHeight);
  engine.screenPixelWidth = width;
  engine.screenPixelHeight = height;
  OpenAppWindow(0, engine.windowLeft, engine.windowTop, width, height, engine.windowTitle,
                engine.windowFlags);
  OpenDisplayInWindow(AppWindowHandle(0), engine.windowLeft, engine.windowTop, width, height,
                      0, 0, 0);
  PlacePointer(0, 0);
}

void OpenFullScreen() {
  engine.screenPixelWidth = Nearest(engine.screenWidth);
  engine.screenPixelHeight = Nearest(engine.screenHeight);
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
