#include "state/maker_problems.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// The readers report where a report is being collected, and otherwise into the program's own
// list, which the game tells and shows.
TEST(MakerProblemsTest, GoWhereTheyAreCollected) {
  MakerReport mine;
  const size_t ownBefore = MakerProblems().problems().size();
  CollectMakerProblems(&mine);
  ReportMakerProblem("a.txt", 3, "slip");
  CollectMakerProblems(nullptr);
  ASSERT_EQ(mine.problems().size(), 1u);
  EXPECT_EQ(mine.Lines(), std::vector<std::string>{"a.txt:3: slip"});
  EXPECT_EQ(MakerProblems().problems().size(), ownBefore);
}

// A file read again is judged again: its old problems go, the others stay, and a problem
// found once more is kept once.
TEST(MakerProblemsTest, AFileReadAgainIsJudgedAgain) {
  MakerReport report;
  report.Add("a.txt", 1, "old");
  report.Add("b.txt", 2, "other");
  const unsigned before = MakerProblemsVersion();
  report.ForgetFile("a.txt");
  EXPECT_NE(MakerProblemsVersion(), before);
  report.Add("a.txt", 1, "old");
  report.Add("a.txt", 1, "old");
  EXPECT_EQ(report.Lines(), (std::vector<std::string>{"b.txt:2: other", "a.txt:1: old"}));
}

// Many problems of a kind are one line; the lines of the later ones alone can be asked for.
TEST(MakerProblemsTest, ManyOfAKindAreCountedInOneLine) {
  MakerReport report;
  report.Add("first.txt", 0, "alone");
  for (int line = 1; line <= 1000; ++line) report.Add("l.dll", line, "x", "same slip");
  const std::vector<std::string> lines = report.Lines();
  ASSERT_EQ(lines.size(), 2u);
  EXPECT_EQ(lines[1], "l.dll:1: x (and 999 more like it, at line 2, line 3, line 4, ...; "
                      "orbix --check --verbose lists every one)");
  EXPECT_EQ(report.Lines(false, 1).size(), 1u);
  EXPECT_EQ(report.Lines(true).size(), 1001u);
}

}  // namespace
