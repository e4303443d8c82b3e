#include "engine/screen_toggle.h"

#include <algorithm>

#include "config/player_settings.h"
#include "engine/screen_open.h"
#include "runtime/input/actions.h"
#include "runtime/screen/display.h"
#include "runtime/screen/windows.h"
#include "state/engine_state.h"
#include "world/screen_rescale.h"
#include "world/world_files.h"

namespace {

// The window's size while the full screen is shown, to come back to.
struct WindowExtent {
  float width = 0;
  float height = 0;
};
WindowExtent windowSize;

// A run started in full screen has no window size of its own: the design size, shrunk to
// fit within the desktop when that is smaller.
WindowExtent FirstWindowSize() {
  CountDesktops();
  const float desktopW = static_cast<float>(DesktopPixelWidth(0));
  const float desktopH = static_cast<float>(DesktopPixelHeight(0));
  float shrink = 1.0f;
  if (desktopW > 0 && desktopH > 0)
    shrink = std::min({1.0f, desktopW / engine.resBaseW, desktopH / engine.resBaseH});
  return {engine.resBaseW * shrink, engine.resBaseH * shrink};
}

}  // namespace

void SwitchScreenMode() {
  EngineState& e = engine;
  if (e.windowMode != 0 && e.windowMode != 1) return;
  const ScreenMapping before = CurrentScreenMapping();
  const float speedBefore = SpeedScale();
  if (e.windowMode == 1) {
    const WindowSize opened = OpenedWindowSize();
    windowSize = {static_cast<float>(opened.width), static_cast<float>(opened.height)};
    CloseAllWindows();
    e.windowMode = 0;
  } else {
    if (windowSize.width <= 0 || windowSize.height <= 0) windowSize = FirstWindowSize();
    e.screenWidth = windowSize.width;
    e.screenHeight = windowSize.height;
    e.screenPixelWidth = 0;
    e.screenPixelHeight = 0;
    e.windowMode = 1;
  }
  RecordPlayerSetting("fullscreen", e.windowMode == 0 ? "true" : "false");
  OpenConfiguredScreen();
  RescaleWorldToScreen(before, speedBefore);
  ReloadHudFontForScreen();
}

void ToggleScreenOnAltEnter() {
  if (ActionPressedWithAlt(GameAction::kScreenMode))
    SwitchScreenMode();
}
