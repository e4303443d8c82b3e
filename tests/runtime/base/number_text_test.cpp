/*
 * Checks conversions between numbers and text. TextToInt reads an optional sign and digits after
 * spaces and tabs, and wraps on overflow. TextToFloat reads a plain decimal number and rounds it
 * to float. FloatToText writes fixed-point text with a given count of decimals, or six when the
 * count is negative.
 */
#include <gtest/gtest.h>

#include <climits>
#include <cmath>
#include <cstdio>
#include <limits>

#include "runtime/base/text.h"

namespace {

struct IntCase {
  std::string text;
  int value;
};

TEST(TextToInt, ReadsSignAndDigitsAndWrapsOnOverflow) {
  // Only spaces and tabs are skipped ("\n5" reads 0), and the sign must touch the digits. Digits
  // wrap modulo 2^32: 99999999999 minus 23 times 4294967296 is 1215752191. A million nines is
  // 10^1000000 minus 1, and 10^1000000 has 2^32 as a factor, so it wraps to -1.
  const IntCase cases[] = {
      {"  -12abc", -12},
      {"+7", 7},
      {"abc", 0},
      {"", 0},
      {"\t 42", 42},
      {"\n5", 0},
      {"- 5", 0},
      {"+-5", 0},
      {"2147483647", INT_MAX},
      {"-2147483648", INT_MIN},
      {"2147483648", INT_MIN},
      {"4294967297", 1},
      {"-4294967295", 1},
      {"007", 7},
      {"99999999999", 1215752191},
      {std::string(1000000, '9'), -1},
  };
  for (const IntCase& c : cases) EXPECT_EQ(TextToInt(c.text), c.value) << c.text.substr(0, 20);
}

TEST(IntToText, WritesDecimalWithMinusSign) {
  EXPECT_EQ(IntToText(0), "0");
  EXPECT_EQ(IntToText(-42), "-42");
  EXPECT_EQ(IntToText(INT_MAX), "2147483647");
  EXPECT_EQ(IntToText(INT_MIN), "-2147483648");
}

struct FloatCase {
  std::string text;
  float value;
};

TEST(TextToFloat, ReadsAsAtofAndRoundsToFloat) {
  const float inf = std::numeric_limits<float>::infinity();
  // The words inf and nan and hex forms read 0. Reading stops at the first character that cannot
  // continue the number, and an exponent without digits is dropped, so "1e" reads 1. A million
  // ones times 10^-999990 leave ten digits before the point, 1111111111.11…, which rounds to the
  // same float as 1111111111.
  const FloatCase cases[] = {
      {"1.5", 1.5f},
      {"  -2.25e2xyz", -225.0f},
      {"\n\t+3.", 3.0f},
      {".5", 0.5f},
      {"0.1", 0.1f},
      {"1e", 1.0f},
      {"2e+", 2.0f},
      {"1,5", 1.0f},
      {"abc", 0.0f},
      {"", 0.0f},
      {".", 0.0f},
      {"-", 0.0f},
      {"inf", 0.0f},
      {"nan", 0.0f},
      {"0x10", 0.0f},
      {"1e39", inf},
      {"1e400", inf},
      {"-1e400", -inf},
      {"1e-400", 0.0f},
      {"3.4028235e38", 3.4028235e38f},
      {"1" + std::string(1000000, '0'), inf},
      {"0." + std::string(1000000, '0') + "1", 0.0f},
      {std::string(1000000, '1') + "e-999990", 1111111111.0f},
      {"1e999999999999999999999", inf},
  };
  for (const FloatCase& c : cases) EXPECT_EQ(TextToFloat(c.text), c.value) << c.text.substr(0, 20);
}

struct FormatCase {
  float value;
  int decimals;
  std::string text;
};

TEST(FloatToText, FormatsFixedPointWithRoundedDecimals) {
  // Halves round away from zero: 2.5 with no decimals gives 3, and 0.125 with two gives 0.13. With
  // ten decimals, 0.1f shows its binary value, 0.1000000015.
  const FormatCase cases[] = {
      {0.1f, 2, "0.10"},
      {-3.0f, -1, "-3.000000"},
      {1.5f, -1, "1.500000"},
      {1.5f, 0, "2"},
      {2.5f, 0, "3"},
      {0.125f, 2, "0.13"},
      {-0.0f, 1, "-0.0"},
      {1e10f, 0, "10000000000"},
      {800.0f, 0, "800"},
      {1.0f, -7, "1.000000"},
      {0.1f, 10, "0.1000000015"},
  };
  for (const FormatCase& c : cases)
    EXPECT_EQ(FloatToText(c.value, c.decimals), c.text) << c.value << "/" << c.decimals;
  EXPECT_EQ(FloatToTextDefault(-3.0f), "-3.000000");
}

struct TieCase {
  float value;
  int decimals;
  std::string text;
  bool exactTie;
};

// Exact ties round away from zero. Numbers that only look like a tie in short decimal form
// are decided by their exact binary value (1.005f is 1.00499999523...), and there the result
// is the correctly rounded one that printf gives too.
TEST(FloatToText, ExactTiesRoundAwayFromZero) {
  const TieCase cases[] = {
      {1.125f, 2, "1.13", true},   {-1.125f, 2, "-1.13", true},   {0.5f, 0, "1", true},
      {-0.5f, 0, "-1", true},      {-2.5f, 0, "-3", true},        {1.375f, 2, "1.38", true},
      {9.5f, 0, "10", true},       {999.5f, 0, "1000", true},     {-9.75f, 1, "-9.8", true},
      {0.0625f, 3, "0.063", true}, {1.5625f, 3, "1.563", true},   {0.25f, 1, "0.3", true},
      {1.005f, 2, "1.00", false},  {1.015f, 2, "1.01", false},    {2.675f, 2, "2.67", false},
      {0.45f, 1, "0.4", false},    {99.995f, 2, "100.00", false}, {1.0f / 3, 2, "0.33", false},
      {0.001f, 2, "0.00", false},  {-0.001f, 2, "-0.00", false},  {1.6f, 2, "1.60", false},
      {4.0f, 2, "4.00", false},    {0.0f, 0, "0", false},         {0.9999f, 3, "1.000", false},
  };
  for (const TieCase& c : cases) {
    const std::string text = FloatToText(c.value, c.decimals);
    EXPECT_EQ(text, c.text) << c.value << "/" << c.decimals;
    // printf need not round exact halves away from zero, so only the other cases are compared with
    // it.
    if (c.exactTie) continue;
    char printed[64];
    std::snprintf(printed, sizeof printed, "%.*f", c.decimals, static_cast<double>(c.value));
    EXPECT_EQ(text, printed) << c.value << "/" << c.decimals;
  }
}

TEST(FloatToText, HugeDecimalCountsOnlyDropTrailingZeros) {
  // Every float is a multiple of 2^-149, so its exact decimal form ends within 149 places. Larger
  // counts give 150 places, which makes 152 characters for 0.1f, and the smallest float is written
  // in full.
  std::string text = FloatToText(0.1f, 1000000);
  EXPECT_EQ(text, FloatToText(0.1f, 150));
  EXPECT_EQ(text.size(), 152u);
  EXPECT_EQ(text.substr(0, 12), "0.1000000014");
  const std::string smallestFloat = "14012984643248170709237295832899161312802619418765157717570682"
                                    "83889791082685860601486638188362121582031250";
  EXPECT_EQ(FloatToText(std::numeric_limits<float>::denorm_min(), 1000),
            "0." + std::string(44, '0') + smallestFloat);
}

TEST(FloatToText, NotANumberAndInfinityStayReadable) {
  EXPECT_EQ(FloatToText(std::numeric_limits<float>::infinity(), 2), "inf");
  EXPECT_EQ(FloatToText(-std::numeric_limits<float>::infinity(), 2), "-inf");
  EXPECT_EQ(FloatToText(std::nanf(""), 2), "nan");
}

}  // namespace
