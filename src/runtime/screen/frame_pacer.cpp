#include "runtime/screen/frame_pacer.h"

void FramePacer::SetRate(int framesPerSecond) {
  if (framesPerSecond <= 0) framesPerSecond = 60;
  period_ = std::chrono::duration_cast<Clock::duration>(std::chrono::seconds(1)) / framesPerSecond;
}

FramePacer::Clock::duration FramePacer::WaitBefore(Clock::time_point now) {
  if (!started_) {
    Mark(now);
    return Clock::duration::zero();
  }
  const Clock::time_point due = mark_ + period_;
  if (now < due) {
    mark_ = due;
    return due - now;
  }
  mark_ = now - due > period_ ? now : due;
  return Clock::duration::zero();
}

void FramePacer::Mark(Clock::time_point now) {
  mark_ = now;
  started_ = true;
}

void VsyncProbe::Restart(FramePacer::Clock::duration refreshPeriod) {
  refreshPeriod_ = refreshPeriod;
  frames_ = 0;
  trusted_ = true;
}

void VsyncProbe::NotePresent(FramePacer::Clock::time_point now) {
  if (!trusted_ || frames_ > kFramesObserved) return;
  if (frames_++ == 0) {
    first_ = now;
    return;
  }
  // Real vsync cannot show kFramesObserved frames in less than half their refresh time.
  if (frames_ > kFramesObserved && now - first_ < refreshPeriod_ * kFramesObserved / 2)
    trusted_ = false;
}
