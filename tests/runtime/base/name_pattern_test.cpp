/*
 * Checks MatchesNamePattern against Windows wildcards: * takes any run and ? exactly one
 * character, case is ignored, and *.* or README.* also match a name with no dot.
 */
#include "runtime/base/name_pattern.h"

#include <gtest/gtest.h>

#include <string>

namespace {

struct PatternCase {
  const char* name;
  const char* pattern;
  bool matches;
};

TEST(MatchesNamePattern, FollowsWindowsWildcards) {
  // A pattern must cover the whole name, so *.png misses ship.png.bak, and an empty pattern
  // rejects x.
  const PatternCase cases[] = {
      {"ship.png", "*.png", true},
      {"SHIP.PNG", "*.png", true},
      {"ship.png.bak", "*.png", false},
      {"ship.png.bak", "*.png*", true},
      {"README", "*.*", true},
      {"README", "*", true},
      {"readme", "README.*", true},
      {"readme.txt", "README.*", true},
      {"rock.png", "?ock.png", true},
      {"ock.png", "?ock.png", false},
      {"a.b.c", "*.c", true},
      {"abcbd", "*b*d", true},
      {"abcbe", "*b*d", false},
      {"", "*", true},
      {"x", "", false},
      {"tile12.dll", "tile??.dll", true},
  };
  for (const PatternCase& c : cases)
    EXPECT_EQ(MatchesNamePattern(c.name, c.pattern), c.matches) << c.name << " ~ " << c.pattern;
}

TEST(MatchesNamePattern, ManyStarsDoNotBlowUp) {
  std::string name(200, 'a');
  std::string pattern;
  for (int i = 0; i < 50; ++i) pattern += "*a";
  // A matcher that retried every split for each of the 50 stars would try a vast number of ways
  // before failing on the final b.
  EXPECT_FALSE(MatchesNamePattern(name, pattern + "b"));
  EXPECT_TRUE(MatchesNamePattern(name, pattern));
}

}  // namespace
