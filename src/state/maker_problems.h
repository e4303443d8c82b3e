#pragma once
// The mistakes a data set's maker can make, as the engine meets them while it reads the data
// set: one problem per place, "FILE:LINE: what, and what orbix does instead" (or "FILE: ..."
// when the problem is the file as a whole), in the order found, each once. Problems of one
// kind that many records share are shown as one line with their number and first places.
// The readers report here, so that --check, the game's standard error and the maker's panel
// tell the same things in the same words.
#include <cstddef>
#include <functional>
#include <ostream>
#include <set>
#include <span>
#include <string>
#include <tuple>
#include <vector>

struct MakerProblem {
  std::string file;  // as the data set names it, relative to the data directory
  int line = 0;      // from 1; 0 for the whole file
  std::string text;
  std::string kind;  // problems of the same non-empty kind are alike; empty: one of a kind
  bool operator==(const MakerProblem&) const = default;
};

// More problems of one kind than this are shown as one line.
constexpr size_t kMostAlikeShown = 3;

class MakerReport {
 public:
  // `file` is an engine path; the data directory in front of it is left out.
  void Add(const std::string& file, int line, const std::string& text,
           const std::string& kind = "");
  // Forgets the problems of one file (an engine path), which is about to be read again.
  void ForgetFile(const std::string& file);
  // Forgets the problems `which` picks.
  void ForgetWhere(const std::function<bool(const MakerProblem&)>& which);
  const std::vector<MakerProblem>& problems() const { return problems_; }
  // The shown lines of the problems from `first` on: with `everyOne`, a line per problem.
  std::vector<std::string> Lines(bool everyOne = false, size_t first = 0) const;
  void Print(std::ostream& out, bool everyOne = false) const;

 private:
  std::vector<MakerProblem> problems_;
  std::set<std::tuple<std::string, int, std::string>> seen_;
};

// The shown lines of these problems: with `everyOne`, a line per problem.
std::vector<std::string> ShownLines(std::span<const MakerProblem> problems, bool everyOne = false);

// Where the readers' problems go: the report given (--check hands its own), or with null the
// program's own list (the game's).
void CollectMakerProblems(MakerReport* report);
MakerReport& MakerProblems();
void ReportMakerProblem(const std::string& file, int line, const std::string& text,
                        const std::string& kind = "");
// Counts up whenever the program's problems change (added or forgotten), for what shows them.
unsigned MakerProblemsVersion();

// The file name a report shows for an engine path: relative to the data directory.
std::string ReportedName(const std::string& path);

// True when the engine can open the file for reading (the check closes it again).
bool FileOpens(const std::string& path);

// True when the text reads in full as a whole number (blanks around it allowed), as
// numbers in the data set are meant to be written.
bool IsWholeNumber(const std::string& text);
// The same, allowing a fraction ("2.75").
bool IsDecimalNumber(const std::string& text);
