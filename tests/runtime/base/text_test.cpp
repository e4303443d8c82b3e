/*
 * Tests the text helpers, which count positions from 1 and clamp arguments out of range instead of
 * failing. TextLeft and TextMiddle cut pieces, and FindInText gives a 1-based position or 0.
 * TextEqual and TextGreater return 1 or 0, comparing bytes as unsigned, with a prefix ordered
 * before any longer text.
 */
#include "runtime/base/text.h"

#include <gtest/gtest.h>

namespace {

TEST(TextLeft, CountsBelowZeroAsZeroAndStopsAtTheEnd) {
  EXPECT_EQ(TextLeft("abcdef", 2), "ab");
  // A negative count gives an empty text.
  EXPECT_EQ(TextLeft("abcdef", -3), "");
  EXPECT_EQ(TextLeft("abc", 10), "abc");
  EXPECT_EQ(TextLength("abc"), 3);
  EXPECT_EQ(TextLength(""), 0);
}

struct MiddleCase {
  int start, length;
  const char* expected;
};

TEST(TextMiddle, ClampsStartAndLength) {
  // Starts below 1 act as 1 and keep the length, so (-5, 3) gives "abc". A start past the end
  // gives an empty text. A length of INT_MAX from 2 stops at the end and gives "bcdef".
  const MiddleCase cases[] = {
      {0, 2, "ab"}, {1, 2, "ab"}, {-5, 3, "abc"}, {5, 10, "ef"}, {3, 0, ""},
      {3, -1, ""},  {6, 1, "f"},  {7, 1, ""},     {1000, 5, ""}, {2, 2147483647, "bcdef"},
  };
  for (const MiddleCase& c : cases)
    EXPECT_EQ(TextMiddle("abcdef", c.start, c.length), c.expected) << c.start << "," << c.length;
}

struct FindCase {
  const char* text;
  const char* search;
  int start;
  int position;
};

TEST(FindInText, FindsTheFirstOccurrenceAtOrAfterStart) {
  // A start at or below 0 searches from the beginning, a start past the end finds nothing, and an
  // empty search text gives 0. Start 6 still finds the "c" at 6.
  const FindCase cases[] = {
      {"abcabc", "c", 4, 6}, {"abcabc", "c", 7, 0},     {"abcabc", "c", 1, 3},
      {"abcabc", "c", 0, 3}, {"abcabc", "c", -9, 3},    {"abcabc", "bc", 3, 5},
      {"abcabc", "", 1, 0},  {"", "a", 1, 0},           {"abc", "abcd", 1, 0},
      {"abcabc", "c", 6, 6}, {"abc.png", ".png", 1, 4},
  };
  for (const FindCase& c : cases)
    EXPECT_EQ(FindInText(c.text, c.search, c.start), c.position)
        << c.text << " / " << c.search << " @" << c.start;
}

struct CompareCase {
  std::string a, b;
  int equal, greater;
};

TEST(TextCompare, ComparesBytesAsUnsignedWithPrefixesFirst) {
  // "\xff" above "a" and "\xe9" above "a" show bytes compare as unsigned. "B" below "a" shows that
  // case is not folded.
  const CompareCase cases[] = {
      {"abc", "abc", 1, 0}, {"abd", "abc", 0, 1}, {"abc", "abd", 0, 0}, {"abc", "ab", 0, 1},
      {"ab", "abc", 0, 0},  {"x", "", 0, 1},      {"", "", 1, 0},       {"\xff", "a", 0, 1},
      {"a", "\xe9", 0, 0},  {"B", "a", 0, 0},
  };
  for (const CompareCase& c : cases) {
    EXPECT_EQ(TextEqual(c.a, c.b), c.equal) << c.a << " = " << c.b;
    EXPECT_EQ(TextGreater(c.a, c.b), c.greater) << c.a << " > " << c.b;
  }
}

}  // namespace
