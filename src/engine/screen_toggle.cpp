#include "engine/screen_toggle.h"

#include <algorithm>
#include <functional>
#include <optional>

#include "config/player_setting_keys.h"
#include "config/player_settings.h"
#include "engine/screen_open.h"
#include "runtime/input/actions.h"
#include "runtime/input/input_replay.h"
#include "runtime/screen/display.h"
#include "runtime/screen/windows.h"
#include "state/engine_state.h"
#include "world/screen_rescale.h"
#include "world/world_files.h"

namespace {

// The window as it was when the full screen replaced it, to come back to.
std::optional<DesktopRect> windowBeforeFullScreen;

// A run started in full screen has no window of its own: the design size, shrunk to fit
// within the desktop when that is smaller, where the start would put it.
void SizeFirstWindow() {
  CountDesktops();
  const float desktopW = static_cast<float>(DesktopPixelWidth(0));
  const float desktopH = static_cast<float>(DesktopPixelHeight(0));
  float shrink = 1.0f;
  if (desktopW > 0 && desktopH > 0)
    shrink = std::min({1.0f, desktopW / engine.config.resBaseW, desktopH / engine.config.resBaseH});
  engine.config.screenWidth = engine.config.resBaseW * shrink;
  engine.config.screenHeight = engine.config.resBaseH * shrink;
}

// Every change of the screen's layout goes this way: the world is measured against the
// screen before, the screen is opened or laid out anew, and the world is carried over.
void LayOutWorldAgain(const std::function<void()>& layOutScreen) {
  const ScreenMapping before = CurrentScreenMapping();
  const float speedBefore = SpeedScale();
  layOutScreen();
  RescaleWorldToScreen(before, speedBefore);
  ReloadHudFontForScreen();
}

}  // namespace

void SwitchScreenMode() {
  if (engine.config.windowMode != 0 && engine.config.windowMode != 1) return;
  LayOutWorldAgain([] {
    EngineState& e = engine;
    if (e.config.windowMode == 1) {
      RememberWindowPlace();
      windowBeforeFullScreen = CurrentWindowPlace();
      CloseAllWindows();
      e.config.windowMode = 0;
    } else {
      if (windowBeforeFullScreen) {
        e.config.screenWidth = static_cast<float>(windowBeforeFullScreen->width);
        e.config.screenHeight = static_cast<float>(windowBeforeFullScreen->height);
        OpenNextWindowAt(*windowBeforeFullScreen);
      } else {
        SizeFirstWindow();
      }
      e.screen.screenPixelWidth = 0;
      e.screen.screenPixelHeight = 0;
      e.config.windowMode = 1;
    }
    RecordPlayerSetting(player_key::kFullscreen, FlagText(e.config.windowMode == 0));
    OpenConfiguredScreen();
  });
}

void ToggleScreenOnAltEnter() {
  if (ActionPressedWithAlt(GameAction::kScreenMode)) SwitchScreenMode();
}

void FollowWindowSize() {
  if (engine.config.windowMode != 1 || InputRecordingRunning()) return;
  int width = 0, height = 0;
  if (!AppWindowPixelSize(0, width, height)) return;
  const WindowSize laidOut = LaidOutWindowPixels();
  if (width == laidOut.width && height == laidOut.height) return;
  LayOutWorldAgain(ShowScreenInWindow);
}
