#include "runtime/screen/video_system.h"

#include <SDL2/SDL.h>

#include <cstring>

namespace {

struct VideoState {
  bool started = false;
  bool displays = false;
};

const VideoState& Video() {
  static const VideoState state = [] {
    VideoState s;
    s.started = SDL_InitSubSystem(SDL_INIT_VIDEO) == 0;
    if (s.started) {
      const char* driver = SDL_GetCurrentVideoDriver();
      s.displays = driver && std::strcmp(driver, "dummy") != 0 &&
                   std::strcmp(driver, "offscreen") != 0;
    }
    return s;
  }();
  return state;
}

}  // namespace

bool VideoStarted() { return Video().started; }
bool DisplayAvailable() { return Video().displays; }
