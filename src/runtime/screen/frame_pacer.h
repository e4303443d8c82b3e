#pragma once
// Keeps frames at a steady rate by sleeping, never by spinning: used whenever presenting
// does not wait for the vertical blank itself (no vsync, no window, a hidden window, or a
// windowed screen whose 60-frame limit is below the monitor's rate).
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
  // Records a frame shown at `now` that something else has paced.
  void Mark(Clock::time_point now);

 private:
  Clock::duration period_{};
  Clock::time_point mark_{};
  bool started_ = false;
};

// Decides whether presenting really waits for the vertical blank. Some drivers accept the
// vsync request and then present at once; a run of frames much faster than the refresh
// rate shows that, and from then on the pacer takes over.
class VsyncProbe {
 public:
  static constexpr int kFramesObserved = 30;

  void Restart(FramePacer::Clock::duration refreshPeriod);
  void NotePresent(FramePacer::Clock::time_point now);
  bool trusted() const { return trusted_; }

 private:
  FramePacer::Clock::duration refreshPeriod_{};
  FramePacer::Clock::time_point first_{};
  int frames_ = 0;
  bool trusted_ = true;
};
