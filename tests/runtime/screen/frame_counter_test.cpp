#include "runtime/screen/frame_counter.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

using CounterClock = FrameCounter::Clock;
using std::chrono::milliseconds;

// The counts reported for frames shown at the given times (milliseconds from the first).
std::vector<int> Reported(const std::vector<int>& times) {
  FrameCounter counter(false);
  const CounterClock::time_point start{};
  std::vector<int> reported;
  for (int t : times) {
    const int count = counter.Count(start + milliseconds(t));
    if (count >= 0) reported.push_back(count);
  }
  return reported;
}

TEST(FrameCounter, CountsTheFramesOfEachSecond) {
  std::vector<int> sixty;
  for (int i = 0; i <= 120; ++i) sixty.push_back(i * 1000 / 60);  // 60 a second, two seconds
  EXPECT_EQ(Reported(sixty), (std::vector<int>{60, 60}));
  // A frame exactly one second after the first belongs to the next second.
  EXPECT_EQ(Reported({0, 500, 999, 1000}), (std::vector<int>{3}));
  // A stall: the second that ends with it reports what it saw, and counting starts afresh
  // from the late frame instead of reporting empty seconds.
  EXPECT_EQ(Reported({0, 100, 5000, 5500, 6000}), (std::vector<int>{2, 2}));
}

}  // namespace
