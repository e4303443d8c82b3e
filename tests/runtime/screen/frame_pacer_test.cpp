#include "runtime/screen/frame_pacer.h"

#include <gtest/gtest.h>

namespace {

using Clock = FramePacer::Clock;
using std::chrono::milliseconds;

const Clock::time_point kStart{std::chrono::seconds(100)};

TEST(FramePacer, SleepsTheRestOfEachPeriod) {
  FramePacer pacer(50);  // 20 ms per frame
  EXPECT_EQ(pacer.WaitBefore(kStart), Clock::duration::zero());
  EXPECT_EQ(pacer.WaitBefore(kStart + milliseconds(5)), milliseconds(15));
  // The second frame was shown at 20 ms; the third is ready at 32 ms.
  EXPECT_EQ(pacer.WaitBefore(kStart + milliseconds(32)), milliseconds(8));
}

TEST(FramePacer, ALateFrameDoesNotMakeTheNextOnesHurry) {
  FramePacer pacer(50);
  pacer.WaitBefore(kStart);
  // Slightly late: the rhythm keeps its beat (next due at 40 ms).
  EXPECT_EQ(pacer.WaitBefore(kStart + milliseconds(25)), Clock::duration::zero());
  EXPECT_EQ(pacer.WaitBefore(kStart + milliseconds(30)), milliseconds(10));
  // Far behind: counting starts again from now instead of racing through frames.
  EXPECT_EQ(pacer.WaitBefore(kStart + milliseconds(500)), Clock::duration::zero());
  EXPECT_EQ(pacer.WaitBefore(kStart + milliseconds(501)), milliseconds(19));
}

TEST(FramePacer, UnknownRateMeansSixty) {
  EXPECT_EQ(FramePacer(0).period(),
            std::chrono::duration_cast<Clock::duration>(std::chrono::seconds(1)) / 60);
}

}  // namespace
