#pragma once
// What the data-set checker found: one line per problem, "FILE:LINE: what" (or "FILE: what"
// when the problem is the file as a whole), in the order found, each problem once. Problems
// of one kind that many records share are printed as one line with their number and first
// places, unless every one is asked for.
#include <ostream>
#include <set>
#include <string>
#include <tuple>
#include <vector>

struct CheckProblem {
  std::string file;   // as the data set names it, relative to the data directory
  int line = 0;       // from 1; 0 for the whole file
  std::string text;
  std::string kind;   // problems of the same non-empty kind are alike; empty: one of a kind
  auto operator<=>(const CheckProblem&) const = default;
};

// More problems of one kind than this are printed as one line.
constexpr size_t kMostAlikeShown = 3;

class CheckReport {
 public:
  // `file` is an engine path; the data directory in front of it is left out.
  void Add(const std::string& file, int line, const std::string& text,
           const std::string& kind = "");
  const std::vector<CheckProblem>& problems() const { return problems_; }
  // The printed lines: with `everyOne`, a line per problem.
  std::vector<std::string> Lines(bool everyOne = false) const;
  void Print(std::ostream& out, bool everyOne = false) const;

 private:
  std::vector<CheckProblem> problems_;
  std::set<std::tuple<std::string, int, std::string>> seen_;
};

// The file name a report shows for an engine path: relative to the data directory.
std::string ReportedName(const std::string& path);

// True when the engine can open the file for reading (the check closes it again).
bool FileOpens(const std::string& path);

// True when the text reads in full as a whole number (blanks around it allowed), as
// numbers in the data set are meant to be written.
bool IsWholeNumber(const std::string& text);
// The same, allowing a fraction ("2.75").
bool IsDecimalNumber(const std::string& text);
