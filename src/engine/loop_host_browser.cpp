#include "engine/loop_host.h"

#include "engine/page_answers.h"
#include "runtime/draw/quad_bands.h"
#include "runtime/platform/frame_callback.h"
#include "runtime/process/program_end.h"
#include "runtime/screen/display.h"
#include "runtime/screen/frame_pacer.h"

namespace {

constexpr double kPassMillis = 1000.0 / kWorldStepsPerSecond;
// A tab that was hidden or a slow frame catches up this many passes at most, then the
// world simply goes on from now.
constexpr int kMostPassesAFrame = 4;

double nextPassAt = 0;
bool (*runPass)() = nullptr;
void (*finishPasses)() = nullptr;

// The browser calls this once a displayed frame, at the display's rate: the world steps at
// its own rate whatever that is, so a faster display skips passes and a slower one runs two.
void OnBrowserFrame() {
  const double now = FrameClockMillis();
  if (nextPassAt == 0) nextPassAt = now;
  // A frame a little early still counts, or a display at the world's own rate would skip
  // every other pass now and then.
  for (int passes = 0; now + kPassMillis / 4 >= nextPassAt && passes < kMostPassesAFrame;
       ++passes) {
    nextPassAt += kPassMillis;
    if (!runPass()) {
      StopCallingFrames();
      finishPasses();
      EndProgram();
    }
  }
  if (now - nextPassAt > kMostPassesAFrame * kPassMillis) nextPassAt = now;
}

}  // namespace

// The page's frames are paced by the browser, and a page without cross-origin isolation
// has no threads: this build makes none. The page's buttons may ask things between frames.
void PrepareLoopHost() {
  PaceFrames(false);
  UseBandThreads(1);
  AnswerThePage();
}

void DrivePasses(bool (*pass)(), void (*finish)()) {
  runPass = pass;
  finishPasses = finish;
  CallEachDisplayedFrame(OnBrowserFrame);
}
