/*
 * Matches a name against a wildcard pattern in one left-to-right scan that backtracks only to the
 * last star, then retries without a trailing ".*" so that names with no extension match such
 * patterns.
 */
#include "runtime/base/name_pattern.h"

#include "runtime/base/ascii_case.h"

namespace {

// Wildcard matching with one remembered star: linear in practice, never exponential.
bool MatchesWildcards(std::string_view name, std::string_view pattern) {
  size_t n = 0, p = 0;
  size_t starPattern = std::string_view::npos, starName = 0;
  while (n < name.size()) {
    if (p < pattern.size() && pattern[p] == '*') {
      starPattern = p++;
      starName = n;
    } else if (p < pattern.size() &&
               (pattern[p] == '?' || FoldCase(pattern[p]) == FoldCase(name[n]))) {
      ++p;
      ++n;
    } else if (starPattern != std::string_view::npos) {
      // After a star, a mismatch lets the star take one more name character: "*b" against "ab"
      // fails at "a", then matches with the star covering "a".
      p = starPattern + 1;
      n = ++starName;
    } else {
      return false;
    }
  }
  while (p < pattern.size() && pattern[p] == '*') ++p;
  return p == pattern.size();
}

}  // namespace

bool MatchesNamePattern(std::string_view name, std::string_view pattern) {
  if (MatchesWildcards(name, pattern)) return true;
  if (pattern.size() >= 2 && pattern.substr(pattern.size() - 2) == ".*")
    return MatchesWildcards(name, pattern.substr(0, pattern.size() - 2));
  return false;
}
