#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <limits>
#include <random>
#include <vector>

#include "runtime/base/nearest.h"
#include "sim/scroll_steps.h"

namespace {

int StepByStep(int x, double d, int n) {
  for (int s = 0; s < n; ++s) x = Nearest(x + d);
  return x;
}

// Steps as the scroll makes them (a float speed times a layer) and the ones that sit on or
// next to the edges of the direct computation: exact halves of either sign, a hair off a
// half, fractions that need every bit, the largest step taken directly and the next, and
// steps that are no number at all.
std::vector<double> Steps() {
  std::vector<double> steps;
  const float speeds[] = {0.25f, 0.3f, 0.5f, 0.75f, 1.5f, 1.0f / 3, 0.1f, 1e-7f, 2.5f, 7.0f};
  for (float speed : speeds)
    for (int layer : {0, 1, 2, 3, 6, 10, 15, 63, -1, -2, -7})
      for (float sign : {1.0f, -1.0f}) steps.push_back(static_cast<double>(sign * speed) * layer);
  const double hair = std::ldexp(1.0, -21), tiny = std::ldexp(1.0, -40);
  for (double half : {0.5, 1.5, -0.5, -1.5, 2.5, -2.5, 1048575.5})
    for (double off : {0.0, hair, -hair, 2 * hair, -2 * hair, tiny, -tiny})
      steps.push_back(half + off);
  steps.insert(
      steps.end(),
      {std::ldexp(1.0, 20), std::ldexp(1.0, 20) + 1, -std::ldexp(1.0, 20), std::nextafter(0.5, 0.0),
       std::nextafter(-0.5, 0.0), std::ldexp(1.0, -33), -std::ldexp(1.0, -33), 1e30, -1e30,
       std::numeric_limits<double>::infinity(), std::numeric_limits<double>::quiet_NaN()});
  return steps;
}

TEST(ScrollSteps, SameAsTakingTheStepsOneByOne) {
  const int coordinates[] = {0,
                             1,
                             -1,
                             2,
                             -3,
                             640,
                             -641,
                             (1 << 29) - 1,
                             -(1 << 29) + 1,
                             1 << 29,
                             std::numeric_limits<int>::max(),
                             std::numeric_limits<int>::min(),
                             std::numeric_limits<int>::max() - 1};
  const int counts[] = {0, 1, 2, 3, 16, 255, 256, 257, 300};
  for (double d : Steps())
    for (int x : coordinates)
      for (int n : counts)
        ASSERT_EQ(ScrollSteps(x, d, n), StepByStep(x, d, n))
            << "x " << x << " d " << d << " n " << n;
}

TEST(ScrollSteps, SameAsTakingTheStepsOneByOneForRandomWorlds) {
  std::mt19937 random(5);
  std::uniform_int_distribution<int> coordinate(-5000, 5000), count(0, 40), layer(-20, 300);
  std::uniform_real_distribution<float> speed(-4.0f, 4.0f);
  for (int i = 0; i < 200000; ++i) {
    const int x = coordinate(random), n = count(random);
    // Quarter speeds give exact halves and quarters; the others any float.
    const float h = i % 2 == 0 ? std::round(speed(random) * 4) / 4 : speed(random);
    const double d = static_cast<double>(h) * layer(random);
    ASSERT_EQ(ScrollSteps(x, d, n), StepByStep(x, d, n)) << "x " << x << " d " << d << " n " << n;
  }
}

}  // namespace
