#include "present/text_layout.h"

#include <algorithm>
#include <cmath>

namespace {

// The design's rows of the title block: the title's last line, its first, the warning.
constexpr int kTitleLastRow = 2;
constexpr int kWarningRow = 12;

// The longest start of word, one character at least, that fits width. A longer start is
// never narrower, so the length is searched by halves: a path hundreds of characters long
// takes a few measures, not one a character.
size_t FittingPrefix(const std::string& word, int width, const TextMeasure& measure) {
  size_t fits = 1, tooLong = word.size();  // the whole word is known not to fit
  while (tooLong - fits > 1) {
    const size_t middle = fits + (tooLong - fits) / 2;
    if (measure(word.substr(0, middle)) <= width) {
      fits = middle;
    } else {
      tooLong = middle;
    }
  }
  return fits;
}

void AppendWrapped(std::vector<std::string>& to, const std::string& text, int width,
                   const TextMeasure& measure) {
  std::vector<std::string> wrapped = WrapText(text, width, measure);
  to.insert(to.end(), wrapped.begin(), wrapped.end());
}

}  // namespace

std::vector<std::string> WrapText(const std::string& text, int width, const TextMeasure& measure) {
  if (text.empty()) return {};
  if (measure(text) <= width) return {text};
  std::vector<std::string> lines;
  std::string line;
  size_t start = 0;
  while (start <= text.size()) {
    size_t end = text.find(' ', start);
    if (end == std::string::npos) end = text.size();
    std::string word = text.substr(start, end - start);
    start = end + 1;
    if (!line.empty() && measure(line + " " + word) <= width) {
      line += " " + word;
      continue;
    }
    if (!line.empty()) lines.push_back(line);
    line.clear();
    while (!word.empty() && measure(word) > width) {
      const size_t cut = FittingPrefix(word, width, measure);
      lines.push_back(word.substr(0, cut));
      word.erase(0, cut);
    }
    line = word;
  }
  if (!line.empty()) lines.push_back(line);
  return lines;
}

std::vector<PlacedLine> LayOutScreenText(const std::string& warning,
                                         const std::vector<std::string>& title,
                                         const ScreenTextRoom& room, const TextMeasure& measure) {
  const int lineHeight = std::max(room.lineHeight, 1);
  const int margin = lineHeight / 2;
  const int wrapWidth = std::max(room.right - room.left - 2 * margin, 1);
  std::vector<std::string> titleLines, warningLines;
  for (const std::string& line : title) AppendWrapped(titleLines, line, wrapWidth, measure);
  AppendWrapped(warningLines, warning, wrapWidth, measure);

  int widest = 0;
  for (const auto* lines : {&titleLines, &warningLines})
    for (const std::string& line : *lines) widest = std::max(widest, measure(line));
  const int designX = room.left + static_cast<int>(std::lround((room.right - room.left) / 6.0));
  const int x = std::max(room.left + margin, std::min(designX, room.right - margin - widest));

  const int step = std::max(room.designStep, lineHeight);
  const int titleRows = static_cast<int>(titleLines.size());
  const int warningRows = static_cast<int>(warningLines.size());
  // The warning's lowest line stays a free row above the title's first.
  const int warningFloor = titleRows > 0 ? kTitleLastRow + titleRows + 1 : kTitleLastRow;
  const int lowestWarningStart = warningFloor + warningRows - 1;
  int warningStart = std::max(kWarningRow, lowestWarningStart);
  // The rows that fit under the room's top; the free rows above the title give way first.
  const int rowsThatFit = (room.bottom - room.top) / step;
  warningStart = std::max(lowestWarningStart, std::min(warningStart, rowsThatFit));

  std::vector<PlacedLine> placed;
  auto place = [&](int row, const std::string& text) {
    placed.push_back({x, room.bottom - step * row, text});
  };
  for (int i = 0; i < warningRows; ++i) place(warningStart - i, warningLines[i]);
  for (int i = 0; i < titleRows; ++i) place(kTitleLastRow + titleRows - 1 - i, titleLines[i]);
  return placed;
}
