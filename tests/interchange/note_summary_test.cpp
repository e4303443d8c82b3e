#include "interchange/note_summary.h"

#include <gtest/gtest.h>

namespace {

std::vector<std::string> Flipped(size_t count, size_t firstId) {
  std::vector<std::string> notes;
  for (size_t i = 0; i < count; ++i)
    notes.push_back("object " + std::to_string(firstId + i) + ": flipped; flips are not kept");
  return notes;
}

// Notes that differ only in their numbers are one kind: a few are printed as they are, many
// as one line that counts them; and however many kinds there are, the lines stay bounded.
TEST(NoteSummary, ManyNotesOfAKindAreCountedInOneLineAndTheLinesAreBounded) {
  struct Case {
    const char* name;
    std::vector<std::string> notes;
    std::vector<std::string> lines;  // empty: only the count is checked
    size_t lineCount;
  };
  std::vector<std::string> mixed = Flipped(2, 1);
  mixed.push_back("object 9: turned; turns are not kept");
  std::vector<std::string> kinds;
  for (int i = 0; i < 200; ++i)
    kinds.push_back("object 1: property '" + std::string(1, static_cast<char>('a' + i % 26)) +
                    std::string(static_cast<size_t>(i / 26 + 1), 'x') + "' is not kept");
  const Case cases[] = {
      {"none", {}, {}, 0},
      {"a few alike, each shown", Flipped(3, 1), Flipped(3, 1), 3},
      {"two kinds, each shown", mixed, mixed, 3},
      {"many alike, counted",
       Flipped(200000, 5),
       {"object 5: flipped; flips are not kept (and 199999 more like it)"},
       1},
      {"many kinds, bounded", kinds, {}, kMostNoteLines + 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const std::vector<std::string> lines = SummarizedNotes(c.notes);
    EXPECT_EQ(lines.size(), c.lineCount);
    if (!c.lines.empty()) EXPECT_EQ(lines, c.lines);
  }
  const std::vector<std::string> bounded = SummarizedNotes(kinds);
  EXPECT_EQ(bounded.back(), "and " + std::to_string(200 - kMostNoteLines) + " more notes");
}

}  // namespace
