/*
 * Sets the frame pace. A global switch turns pacing off, PacingRate picks the target rate, and
 * FramePacer turns that rate into a period, then uses a running mark to work out each frame's
 * sleep.
 */
#include "runtime/screen/frame_pacer.h"

#include "runtime/screen/display.h"

namespace {

bool pacingOn = true;

}  // namespace

void PaceFrames(bool paced) { pacingOn = paced; }

int PacingRate(int refreshRate, bool presentsWaitForBlank) {
  // 59.94 Hz modes are reported as 59 by some drivers.
  const bool aboutTheWorldsRate = refreshRate >= kWorldStepsPerSecond - 1 &&
                                  refreshRate <= kWorldStepsPerSecond + 1;
  // A display of 59 to 61 Hz whose presents wait for the blank gives 61, so the blank stays the
  // clock. Anything else, such as 144 Hz or no vsync, gives 60.
  return presentsWaitForBlank && aboutTheWorldsRate ? kWorldStepsPerSecond + 1
                                                    : kWorldStepsPerSecond;
}

void FramePacer::SetRate(int framesPerSecond) {
  if (framesPerSecond <= 0) framesPerSecond = 60;
  period_ = std::chrono::duration_cast<Clock::duration>(std::chrono::seconds(1)) / framesPerSecond;
}

FramePacer::Clock::duration FramePacer::WaitBefore(Clock::time_point now) {
  if (!pacingOn) return Clock::duration::zero();
  if (!started_) {
    mark_ = now;
    started_ = true;
    return Clock::duration::zero();
  }
  const Clock::time_point due = mark_ + period_;
  if (now < due) {
    mark_ = due;
    return due - now;
  }
  // With a 16.7 ms period, a frame 5 ms past due keeps the mark on schedule at due. A frame 30 ms
  // past due restarts the mark at now.
  mark_ = now - due > period_ ? now : due;
  return Clock::duration::zero();
}
