#pragma once
// Checking a small data set and comparing what the check found with what a test expects.
#include <gtest/gtest.h>

#include <filesystem>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "app/data_reference.h"
#include "check/data_check.h"
#include "state/reference_sections.h"
#include "check/small_data_set.h"

struct Expected {
  std::string file;
  int line;
  std::string words;                                       // a part of the report's text
  std::optional<ReferenceSection> section = std::nullopt;  // the section it points at
};

// The sections of the data reference the text points at that the reference does not have.
inline std::string SectionsNotInTheReference(const std::string& text) {
  static const std::string reference = DataReferenceText();
  const std::string mark = "(docs/data-reference.md, \"";
  std::string missing;
  for (size_t at = text.find(mark); at != std::string::npos; at = text.find(mark, at + 1)) {
    const size_t start = at + mark.size();
    const size_t end = text.find("\")", start);
    const std::string title = text.substr(start, end == std::string::npos ? end : end - start);
    if (end == std::string::npos || reference.find("\n## " + title + "\n") == std::string::npos)
      missing += "'" + title + "' ";
  }
  return missing;
}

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
    if (expected[k].section) {
      EXPECT_NE(found[k].text.find(SeeReference(*expected[k].section)), std::string::npos)
          << found[k].text;
    }
  }
  for (const CheckProblem& p : found) EXPECT_EQ(SectionsNotInTheReference(p.text), "") << p.text;
}
