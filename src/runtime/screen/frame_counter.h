#pragma once
// Counts the frames that reach the window and, when ORBIX_FRAME_RATE is set to a value other
// than 0 or empty, prints their number once a second to standard error ("frames 59"), so
// the frame rate of the real program can be measured from outside.
#include <chrono>

class FrameCounter {
 public:
  using Clock = std::chrono::steady_clock;

  explicit FrameCounter(bool printing) : printing_(printing) {}
  // Printing as the environment asks.
  static FrameCounter FromEnvironment();

  // One frame shown at `now`. When it falls past the end of the current second, returns
  // the number of frames shown in that second (it counts towards the next); else -1.
  int Count(Clock::time_point now);

 private:
  bool printing_;
  bool started_ = false;
  Clock::time_point secondStart_{};
  int frames_ = 0;
};
