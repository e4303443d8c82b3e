#pragma once
// Keeps frames at a steady rate by sleeping, never by spinning. Each frame is one step of
// the world, so this rate is the speed of the game: the same 60 steps a second on every
// display, whatever its refresh rate (see PacingRate).
#include <chrono>

constexpr int kWorldStepsPerSecond = 60;

// The rate to pace frames at. Where presents wait for the vertical blank of a display of
// about 60 Hz, the blank is the clock and the pacer runs one frame a second faster, so it
// never holds a frame past a blank and only catches drivers that accept vsync and then
// present at once. On a faster display (75, 120, 144, 240 Hz) the pacer is the clock: each
// step's frame is shown at the first blank after it, and held there until the next step's.
// Without a blank to wait for, the pacer alone keeps the world's rate.
int PacingRate(int refreshRate, bool presentsWaitForBlank);

class FramePacer {
 public:
  using Clock = std::chrono::steady_clock;

  explicit FramePacer(int framesPerSecond = 60) { SetRate(framesPerSecond); }
  void SetRate(int framesPerSecond);  // 0 or less: 60
  Clock::duration period() const { return period_; }

  // How long to sleep so that the frame ready at `now` is shown one period after the
  // previous one. A frame that comes more than a period late starts the count afresh
  // rather than letting the next frames hurry to catch up.
  Clock::duration WaitBefore(Clock::time_point now);

 private:
  Clock::duration period_{};
  Clock::time_point mark_{};
  bool started_ = false;
};
