/*
 * Condenses a list of notes. Notes that differ only in their numbers are one kind. A kind seen
 * more than kMostAlikeNotes times is shown once, with a count of the rest. After kMostNoteLines
 * lines, any remaining notes are only counted in a closing line.
 */
#include "interchange/note_summary.h"

#include <unordered_map>

namespace {

// The note with every run of digits made one '#': "object 12: gid 7 ..." and
// "object 913: gid 70 ..." are of one kind.
std::string NoteKind(const std::string& note) {
  std::string kind;
  kind.reserve(note.size());
  for (char c : note) {
    const bool digit = c >= '0' && c <= '9';
    // A digit after a '#' is dropped, so "12" and "913" both become one '#'. A literal '#' in the
    // text also absorbs the digits after it.
    if (digit && !kind.empty() && kind.back() == '#') continue;
    kind.push_back(digit ? '#' : c);
  }
  return kind;
}

}  // namespace

std::vector<std::string> SummarizedNotes(const std::vector<std::string>& notes) {
  std::unordered_map<std::string, size_t> counts;
  // This first pass gives each kind's total, so the first note of a frequent kind can carry it.
  for (const std::string& note : notes) ++counts[NoteKind(note)];
  std::unordered_map<std::string, size_t> shown;
  std::vector<std::string> lines;
  size_t left = 0;
  for (const std::string& note : notes) {
    const std::string kind = NoteKind(note);
    const size_t count = counts[kind];
    size_t& done = shown[kind];
    ++done;
    if (count > kMostAlikeNotes && done > 1) continue;  // counted in the first one's line
    if (lines.size() >= kMostNoteLines) {
      // A frequent kind adds its whole count here, because its later notes are skipped above.
      left += count > kMostAlikeNotes ? count : 1;
      continue;
    }
    lines.push_back(count > kMostAlikeNotes
                        ? note + " (and " + std::to_string(count - 1) + " more like it)"
                        : note);
  }
  if (left > 0) lines.push_back("and " + std::to_string(left) + " more notes");
  return lines;
}
