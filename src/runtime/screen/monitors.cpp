// The monitors attached to the desktop, as SDL reports their current desktop modes.
#include <SDL2/SDL.h>

#include <vector>

#include "runtime/screen/display.h"
#include "runtime/screen/video_system.h"

namespace {

struct Monitor {
  int width = 0;
  int height = 0;
};

// Without any video at all the program still runs off-screen on a desktop of the size
// SDL's headless driver reports, so headless runs look alike with or without that driver.
constexpr Monitor kHeadlessDesktop{1024, 768};

std::vector<Monitor>& Monitors() {
  static std::vector<Monitor> monitors;
  return monitors;
}

const Monitor* MonitorAt(int index) {
  if (Monitors().empty()) CountDesktops();
  if (index < 0 || static_cast<size_t>(index) >= Monitors().size()) return nullptr;
  return &Monitors()[static_cast<size_t>(index)];
}

}  // namespace

int CountDesktops() {
  std::vector<Monitor>& monitors = Monitors();
  monitors.clear();
  if (VideoStarted()) {
    for (int i = 0; i < SDL_GetNumVideoDisplays(); ++i) {
      SDL_DisplayMode mode{};
      if (SDL_GetDesktopDisplayMode(i, &mode) == 0) monitors.push_back({mode.w, mode.h});
    }
  }
  if (monitors.empty()) monitors.push_back(kHeadlessDesktop);
  return static_cast<int>(monitors.size());
}

int DesktopPixelWidth(int monitor) {
  const Monitor* found = MonitorAt(monitor);
  return found ? found->width : 0;
}

int DesktopPixelHeight(int monitor) {
  const Monitor* found = MonitorAt(monitor);
  return found ? found->height : 0;
}

int UsableDesktopArea(int monitor, int& left, int& top, int& width, int& height) {
  if (!DisplayAvailable() || monitor < 0 || monitor >= SDL_GetNumVideoDisplays()) return 0;
  SDL_Rect area{};
  if (SDL_GetDisplayUsableBounds(monitor, &area) != 0 || area.w <= 0 || area.h <= 0) return 0;
  left = area.x;
  top = area.y;
  width = area.w;
  height = area.h;
  return 1;
}
