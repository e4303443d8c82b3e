// Nearest rounds as nearbyint does in the default rounding mode, halves to the even
// neighbour, and gives INT32_MIN for everything that does not fit an int.
#include "runtime/base/nearest.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <random>

TEST(Nearest, HalvesGoToTheEvenNeighbour) {
  const struct {
    double v;
    int expected;
  } cases[] = {{0.5, 0},
               {1.5, 2},
               {2.5, 2},
               {-0.5, 0},
               {-1.5, -2},
               {-2.5, -2},
               {0.49999999999999994, 0},
               {1e-300, 0},
               {-0.4, 0},
               {2147483647.4, 2147483647},
               {2147483646.5, 2147483646},
               {-2147483648.4, INT32_MIN},
               {-2147483647.5, -2147483648}};
  for (const auto& c : cases) EXPECT_EQ(Nearest(c.v), c.expected) << c.v;
}

TEST(Nearest, WhatDoesNotFitGivesTheIndefiniteInteger) {
  for (double v :
       {2147483647.5, -2147483648.5, 1e300, -1e300, std::numeric_limits<double>::infinity(),
        std::numeric_limits<double>::quiet_NaN()})
    EXPECT_EQ(Nearest(v), INT32_MIN) << v;
}

TEST(Nearest, AgreesWithNearbyintOverRandomValues) {
  std::mt19937_64 random(5);
  std::uniform_real_distribution<double> wide(-2147483000.0, 2147483000.0), narrow(-40, 40);
  for (int i = 0; i < 200000; ++i) {
    double v = i % 2 ? wide(random) : narrow(random);
    if (i % 3 == 0) v = std::floor(v) + 0.5;  // exact halves
    EXPECT_EQ(Nearest(v), static_cast<int>(std::nearbyint(v))) << v;
  }
}
