#include "runtime/screen/video_system.h"

#include <SDL2/SDL.h>

#include <cstdlib>
#include <cstring>

namespace {

struct VideoState {
  bool started = false;
  bool displays = false;
  bool namedDisplayMissing = false;
  bool noDisplayNamed = false;
};

bool Named(const char* variable) {
  const char* value = std::getenv(variable);
  return value && *value;
}

const VideoState& Video() {
  static const VideoState state = [] {
    VideoState s;
    s.started = SDL_InitSubSystem(SDL_INIT_VIDEO) == 0;
    if (s.started) {
      const char* driver = SDL_GetCurrentVideoDriver();
      s.displays = driver && std::strcmp(driver, "dummy") != 0 &&
                   std::strcmp(driver, "offscreen") != 0;
    }
    // SDL falls back to drawing nowhere when the display it was pointed at does not answer;
    // only a driver chosen on purpose (SDL_VIDEODRIVER) means running without one.
    s.namedDisplayMissing = !s.displays && !Named("SDL_VIDEODRIVER") &&
                            (Named("DISPLAY") || Named("WAYLAND_DISPLAY"));
    s.noDisplayNamed = !s.displays && !Named("SDL_VIDEODRIVER") && !Named("DISPLAY") &&
                       !Named("WAYLAND_DISPLAY");
    return s;
  }();
  return state;
}

}  // namespace

bool VideoStarted() { return Video().started; }
bool DisplayAvailable() { return Video().displays; }
bool NamedDisplayMissing() { return Video().namedDisplayMissing; }
bool NoDisplayNamed() { return Video().noDisplayNamed; }
