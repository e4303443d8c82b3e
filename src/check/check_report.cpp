/*
 * Collects the checker's problems without repeats and prints them one per line as "file:line:
 * text", naming each file relative to the engine's application directory. It also holds helpers
 * the checks share: whether a file opens through the engine's own text-file reader, and whether
 * text is a whole or decimal number.
 */
#include "check/check_report.h"

#include "runtime/base/text_file.h"
#include "state/engine_state.h"

void CheckReport::Add(const std::string& file, int line, const std::string& text) {
  CheckProblem problem{ReportedName(file), line, text};
  // A problem with the same shown name, line and text as one already recorded is dropped, so
  // problems_ keeps the order in which each was first found.
  if (!seen_.insert(problem).second) return;
  problems_.push_back(std::move(problem));
}

void CheckReport::Print(std::ostream& out) const {
  for (const CheckProblem& p : problems_) {
    out << p.file;
    if (p.line > 0) out << ":" << p.line;
    out << ": " << p.text << "\n";
  }
}

std::string ReportedName(const std::string& path) {
  const std::string& base = engine.appDirectory;
  // Paths that do not start with the application directory are shown as given.
  if (base.empty() || path.compare(0, base.size(), base) != 0) return path;
  // The root file's path holds two separators in a row after the directory.
  const size_t start = path.find_first_not_of('\\', base.size());
  // Every backslash right after the directory is skipped, so "dir\\a" and "dir\a" are both shown
  // as "a"; a path that is only the directory and separators is shown empty.
  return start == std::string::npos ? std::string() : path.substr(start);
}

bool FileOpens(const std::string& path) {
  int file = OpenTextForRead(-1, path);
  // Only whether the file opened matters, so the handle is closed at once.
  if (file) CloseTextFile(file);
  return file != 0;
}

namespace {

// Blanks, an optional sign, digits, and with `fraction` a point and more digits, blanks.
bool IsNumberText(const std::string& text, bool fraction) {
  // Empty or all-blank text is no number.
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
  // With no fraction, "1.5" fails because the '.' is left over. With a fraction, "3." and ".5"
  // pass, since digits on either side of the point count. A lone "-" fails because it has no
  // digits.
  return digits > 0 && text.find_first_not_of(" \t", i) == std::string::npos;
}

}  // namespace

bool IsWholeNumber(const std::string& text) { return IsNumberText(text, false); }

bool IsDecimalNumber(const std::string& text) { return IsNumberText(text, true); }
