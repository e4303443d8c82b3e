#pragma once
// Where the lines of a block of overlay text go: rows a whole line apart, so letters of
// neighbouring rows never touch, and lines too wide for the screen wrapped at blanks. The
// letters keep their size; the room is found by the spacing and by wrapping.
#include <functional>
#include <string>
#include <vector>

// The pixels wide a text is in the font that will draw it.
using TextMeasure = std::function<int(const std::string&)>;

// A line of text and the top-left corner of its cell.
struct PlacedLine {
  int x = 0;
  int y = 0;
  std::string text;
};

// The room of the title block and the rows it steps by.
struct ScreenTextRoom {
  int left = 0, right = 0;  // the columns [left, right) the text may use
  int top = 0;              // no line's cell starts above this row
  int bottom = 0;           // rows count upward from here: row k is `step` x k above it
  int designStep = 0;       // the design's row step on this screen
  int lineHeight = 1;       // the font's line, its outline included
};

// Splits text into lines no wider than width, at blanks; a word wider than width alone is
// cut where it must be. Empty text gives no line.
std::vector<std::string> WrapText(const std::string& text, int width, const TextMeasure& measure);

// The warning (empty for none) and the title lines (empty for none), laid out as the design
// places them: a sixth of the width in, the title's lines on rows 7 down to 2 and the
// warning on row 12, the rows a step apart. Wrapped lines take rows of their own: the title
// grows upward from row 2, the warning downward from row 12, and never into the title (one
// free row stays between them). The step is the design's or the line's, whichever is
// larger; when the block would rise above the room's top the free rows between warning and
// title go first. The block moves left as far as its widest line needs.
std::vector<PlacedLine> LayOutScreenText(const std::string& warning,
                                         const std::vector<std::string>& title,
                                         const ScreenTextRoom& room, const TextMeasure& measure);
