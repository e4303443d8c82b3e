#include "runtime/screen/frame_counter.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>

FrameCounter FrameCounter::FromEnvironment() {
  const char* value = std::getenv("ORBIX_FRAME_RATE");
  return FrameCounter(value && *value && std::strcmp(value, "0") != 0);
}

int FrameCounter::Count(Clock::time_point now) {
  if (!started_) {
    started_ = true;
    secondStart_ = now;
  }
  if (now - secondStart_ < std::chrono::seconds(1)) {
    ++frames_;
    return -1;
  }
  const int frames = frames_;
  frames_ = 1;
  // A long stall (a dialog, a load) is not spread over the seconds that follow it.
  secondStart_ = now - secondStart_ < std::chrono::seconds(2)
                     ? secondStart_ + std::chrono::seconds(1)
                     : now;
  if (printing_) {
    std::fprintf(stderr, "frames %d\n", frames);
    std::fflush(stderr);
  }
  return frames;
}
