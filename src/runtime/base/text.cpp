/*
 * Text helpers on byte strings with 1-based positions: a start below 1 counts as the first byte,
 * and a start past the end gives empty text or 0. FindInText returns a 1-based position, or 0 for
 * not found.
 */
#include "runtime/base/text.h"

int TextLength(const std::string& text) { return static_cast<int>(text.size()); }

std::string TextLeft(const std::string& text, int n) {
  if (n <= 0) return {};
  return text.substr(0, static_cast<size_t>(n));
}

std::string TextMiddle(const std::string& text, int start, int length) {
  size_t from = start < 1 ? 0 : static_cast<size_t>(start) - 1;
  if (length <= 0 || from >= text.size()) return {};
  // substr clips a length that runs past the end: TextMiddle("abc", 2, 10) gives "bc".
  return text.substr(from, static_cast<size_t>(length));
}

int FindInText(const std::string& text, const std::string& search, int start) {
  if (text.empty() || search.empty()) return 0;
  size_t from = start < 1 ? 0 : static_cast<size_t>(start) - 1;
  if (from >= text.size()) return 0;
  size_t found = text.find(search, from);
  return found == std::string::npos ? 0 : static_cast<int>(found) + 1;
}

int TextEqual(const std::string& a, const std::string& b) { return a == b ? 1 : 0; }

// std::string compares through char_traits<char>, which orders bytes as unsigned values
// and puts a prefix first.
int TextGreater(const std::string& a, const std::string& b) { return a > b ? 1 : 0; }
