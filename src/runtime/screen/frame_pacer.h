#pragma once
// Keeps frames at a steady rate by sleeping, never by spinning. It runs on every frame:
// without a window or a real vertical-blank wait it is the program's only clock, and where
// presenting does wait for the vertical blank it is set one frame per second faster, so it
// never delays a frame past a blank and only catches drivers that accept vsync and then
// present at once.
#include <chrono>

class FramePacer {
 public:
  using Clock = std::chrono::steady_clock;

  explicit FramePacer(int framesPerSecond = 60) { SetRate(framesPerSecond); }
  void SetRate(int framesPerSecond);   // 0 or less: 60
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
