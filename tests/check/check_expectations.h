#pragma once
// Checking a small data set and comparing what the check found with what a test expects.
#include <gtest/gtest.h>

#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

#include "check/data_check.h"
#include "check/small_data_set.h"

struct Expected {
  std::string file;
  int line;
  std::string words;   // a part of the report's text
};

inline std::string Describe(const std::vector<CheckProblem>& problems) {
  std::ostringstream out;
  for (const CheckProblem& p : problems) out << "\n  " << p.file << ":" << p.line << ": " << p.text;
  return out.str();
}

// Checks the set and compares the problems with the expected ones: each reported once, at
// its file and line, and nothing else.
inline void ExpectProblems(const SmallDataSet& set, const std::vector<Expected>& expected,
                           int expectedResult = kCheckProblems) {
  CheckReport report;
  const auto before = set.Contents();
  const std::filesystem::path cwd = std::filesystem::current_path();
  EXPECT_EQ(CheckDataSet(set.Path(), report), expectedResult) << Describe(report.problems());
  EXPECT_EQ(std::filesystem::current_path(), cwd);
  EXPECT_EQ(set.Contents(), before) << "the check changed the data set";
  const std::vector<CheckProblem>& found = report.problems();
  ASSERT_EQ(found.size(), expected.size()) << Describe(found);
  for (size_t k = 0; k < expected.size(); ++k) {
    EXPECT_EQ(found[k].file, expected[k].file) << Describe(found);
    EXPECT_EQ(found[k].line, expected[k].line) << Describe(found);
    EXPECT_NE(found[k].text.find(expected[k].words), std::string::npos)
        << "'" << expected[k].words << "' not in: " << found[k].text;
  }
}

