/*
 * Collects the problems the data readers meet into a report, dropping repeats of the same file,
 * line and text, and turns a report into printable lines. Reports go to whatever report
 * CollectMakerProblems last set, or else to a report the program owns. ShownLines folds the
 * problems of a kind into one line once there are more than kMostAlikeShown of them.
 */
#include "state/maker_problems.h"

#include <algorithm>
#include <map>

#include "runtime/base/text_file.h"
#include "state/engine_state.h"

namespace {

// One counter shared by every report: Add bumps it only for a new problem, and both Forget calls
// bump it even when nothing is removed.
unsigned problemsVersion = 0;
// Set by CollectMakerProblems; null sends problems to OwnProblems.
MakerReport* collecting = nullptr;

MakerReport& OwnProblems() {
  static MakerReport own;
  return own;
}

}  // namespace

void MakerReport::Add(const std::string& file, int line, const std::string& text,
                      const std::string& kind) {
  MakerProblem problem{ReportedName(file), line, text, kind};
  // The key uses the reported name, so two engine paths for the same data file count as one place;
  // a repeat changes neither the list nor the counter.
  if (!seen_.emplace(problem.file, line, text).second) return;
  problems_.push_back(std::move(problem));
  ++problemsVersion;
}

void MakerReport::ForgetFile(const std::string& file) {
  const std::string name = ReportedName(file);
  std::erase_if(problems_, [&](const MakerProblem& p) { return p.file == name; });
  std::erase_if(seen_, [&](const auto& key) { return std::get<0>(key) == name; });
  ++problemsVersion;
}

void MakerReport::ForgetWhere(const std::function<bool(const MakerProblem&)>& which) {
  // The keys go first so that these problems can be reported again after the file is reread.
  for (const MakerProblem& p : problems_)
    if (which(p)) seen_.erase({p.file, p.line, p.text});
  std::erase_if(problems_, which);
  ++problemsVersion;
}

void CollectMakerProblems(MakerReport* report) { collecting = report; }

MakerReport& MakerProblems() { return collecting ? *collecting : OwnProblems(); }

void ReportMakerProblem(const std::string& file, int line, const std::string& text,
                        const std::string& kind) {
  MakerProblems().Add(file, line, text, kind);
}

unsigned MakerProblemsVersion() { return problemsVersion; }

namespace {

std::string Place(const MakerProblem& p) {
  return p.line > 0 ? p.file + ":" + std::to_string(p.line) : p.file;
}

std::string LineOf(const MakerProblem& p) { return Place(p) + ": " + p.text; }

// The first problem of a kind, with how many more there are and where the next few are.
std::string AlikeLine(const std::vector<const MakerProblem*>& alike) {
  const MakerProblem& first = *alike.front();
  std::string line = LineOf(first) + " (and " + std::to_string(alike.size() - 1) +
                     " more like it, at ";
  for (size_t k = 1; k <= kMostAlikeShown; ++k) {
    const MakerProblem& p = *alike[k];
    if (k > 1) line += ", ";
    line += p.file == first.file && p.line > 0 ? "line " + std::to_string(p.line) : Place(p);
  }
  return line + ", ...; orbix --check --verbose lists every one)";
}

}  // namespace

std::vector<std::string> ShownLines(std::span<const MakerProblem> problems, bool everyOne) {
  std::map<std::string, std::vector<const MakerProblem*>> kinds;
  for (const MakerProblem& p : problems)
    if (!p.kind.empty()) kinds[p.kind].push_back(&p);
  std::vector<std::string> lines;
  for (const MakerProblem& p : problems) {
    // An empty kind is tested first, so it never makes an entry in kinds; a kind with up to
    // kMostAlikeShown problems keeps a line for each.
    if (everyOne || p.kind.empty() || kinds[p.kind].size() <= kMostAlikeShown) {
      lines.push_back(LineOf(p));
      continue;
    }
    const std::vector<const MakerProblem*>& alike = kinds[p.kind];
    // A folded kind gives its one line where its first problem stands, and the rest of the kind
    // give none.
    if (alike.front() == &p) lines.push_back(AlikeLine(alike));
  }
  return lines;
}

std::vector<std::string> MakerReport::Lines(bool everyOne, size_t first) const {
  // Clamping keeps subspan in range, so a first past the end gives no lines.
  const size_t from = std::min(first, problems_.size());
  return ShownLines(std::span<const MakerProblem>(problems_).subspan(from), everyOne);
}

void MakerReport::Print(std::ostream& out, bool everyOne) const {
  for (const std::string& line : Lines(everyOne)) out << line << "\n";
}

std::string ReportedName(const std::string& path) {
  const std::string& base = engine.paths.appDirectory;
  if (base.empty() || path.compare(0, base.size(), base) != 0) return path;
  // The root file's path holds two separators in a row after the directory.
  const size_t start = path.find_first_not_of('\\', base.size());
  return start == std::string::npos ? std::string() : path.substr(start);
}

bool FileOpens(const std::string& path) { return static_cast<bool>(TextFile::OpenForRead(path)); }

namespace {

// Blanks, an optional sign, digits, and with `fraction` a point and more digits, blanks.
bool IsNumberText(const std::string& text, bool fraction) {
  size_t i = text.find_first_not_of(" \t");
  if (i == std::string::npos) return false;
  if (text[i] == '+' || text[i] == '-') ++i;
  size_t digits = 0;
  auto skipDigits = [&] {
    while (i < text.size() && text[i] >= '0' && text[i] <= '9') ++i, ++digits;
  };
  skipDigits();
  if (fraction && i < text.size() && text[i] == '.') {
    ++i;
    skipDigits();
  }
  // At least one digit is needed, so "+", "." and "-." fail while "3." (with fraction) and " -12 "
  // pass.
  return digits > 0 && text.find_first_not_of(" \t", i) == std::string::npos;
}

}  // namespace

bool IsWholeNumber(const std::string& text) { return IsNumberText(text, false); }

bool IsDecimalNumber(const std::string& text) { return IsNumberText(text, true); }
