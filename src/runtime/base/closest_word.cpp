/*
 * WordDistance counts case-blind edits, adjacent swaps included, over three rolling rows of the
 * table; ClosestWord uses it to pick the nearest known word within a limit set by the word's
 * length.
 */
#include "runtime/base/closest_word.h"

#include <algorithm>
#include <utility>
#include <vector>

#include "runtime/base/ascii_case.h"

int WordDistance(std::string_view a, std::string_view b) {
  // Three rows of the table: two letters swapped count as one edit.
  std::vector<int> before(b.size() + 1), previous(b.size() + 1), row(b.size() + 1);
  // Row 0: turning nothing into the first j letters of b takes j insertions.
  for (size_t j = 0; j <= b.size(); ++j) previous[j] = static_cast<int>(j);
  for (size_t i = 1; i <= a.size(); ++i) {
    row[0] = static_cast<int>(i);
    for (size_t j = 1; j <= b.size(); ++j) {
      const int change = FoldCase(a[i - 1]) == FoldCase(b[j - 1]) ? 0 : 1;
      row[j] = std::min({previous[j] + 1, row[j - 1] + 1, previous[j - 1] + change});
      // A swap looks two rows back, to before, which holds row i-2 after the swaps at the end of
      // each row.
      if (i > 1 && j > 1 && FoldCase(a[i - 1]) == FoldCase(b[j - 2]) &&
          FoldCase(a[i - 2]) == FoldCase(b[j - 1]))
        row[j] = std::min(row[j], before[j - 2] + 1);
    }
    std::swap(before, previous);
    std::swap(previous, row);
  }
  return previous[b.size()];
}

std::string ClosestWord(std::string_view word, std::span<const std::string_view> known) {
  // A quarter of the length, held between 1 and 3: an 8-letter word allows 2 edits, a 20-letter
  // word 3.
  const int most = std::max(1, std::min<int>(3, static_cast<int>(word.size()) / 4));
  std::string_view best;
  // One past the limit, so only a candidate within the limit is taken; the strict test keeps the
  // first of equal candidates.
  int bestDistance = most + 1;
  for (std::string_view candidate : known) {
    // An exact (case-sensitive) match returns empty even when a nearer guess was already found.
    if (candidate == word) return "";
    const int distance = WordDistance(word, candidate);
    if (distance < bestDistance) {
      best = candidate;
      bestDistance = distance;
    }
  }
  return std::string(best);
}
