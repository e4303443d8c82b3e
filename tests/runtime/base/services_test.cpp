/*
 * Checks that PackColour puts red in the low byte, green next and blue above it, with values over
 * 255 spilling into the next byte rather than being clamped.
 */
#include "runtime/base/services.h"

#include <gtest/gtest.h>

namespace {

struct ColourCase {
  int red, green, blue;
  int colour;
};

TEST(PackColour, PutsRedLowAndBlueHigh) {
  const ColourCase cases[] = {
      {0, 0, 0, 0},
      {255, 0, 0, 0x0000FF},
      {0, 255, 0, 0x00FF00},
      {0, 0, 255, 0xFF0000},
      {1, 2, 3, 0x030201},
      {256, 0, 0, 0x000100},
      {0, 0, 65535, static_cast<int>(0xFFFF0000u)},
  };
  for (const ColourCase& c : cases) EXPECT_EQ(PackColour(c.red, c.green, c.blue), c.colour);
}

}  // namespace
