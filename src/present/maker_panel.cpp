/*
 * Draws a dark red panel across the top of the back buffer that lists the given lines, the first
 * as a heading, each wrapped to the panel's text width. LayOutPanel does the wrapping and caps how
 * many rows there are. PanelLayout keeps its last result in function-local statics and lays out
 * again only when the lines or the screen size change, so DrawMakerPanel usually reuses the cached
 * rows. All drawing happens in one BeginDrawing/EndDrawing pass, skipped when there are no lines
 * or the pass cannot begin.
 */
#include "present/maker_panel.h"

#include <algorithm>
#include <string>
#include <utility>
#include <vector>

#include "present/overlay_colours.h"
#include "present/text_layout.h"
#include "runtime/base/services.h"
#include "runtime/draw/drawing2d.h"
#include "state/engine_state.h"

namespace {

constexpr int kPanelRow = 20, kPanelMargin = 12;

int PanelBackground() { return PackColour(60, 0, 0); }

using PanelRows = std::vector<std::pair<std::string, bool>>;  // text, and whether a heading

// Each line wrapped; the panel takes at most two thirds of the screen.
PanelRows LayOutPanel(const std::vector<std::string>& lines, int screenWidth, int screenHeight) {
  // Text sits a margin inside the panel, which sits a margin inside the screen, so four margins
  // come off the width; the floor of 1 keeps WrapText's width positive on a tiny screen.
  const int textWidth = std::max(1, screenWidth - 4 * kPanelMargin);
  const TextMeasure measure = [](const std::string& text) { return TextWidth(text); };
  PanelRows rows;
  for (size_t k = 0; k < lines.size(); ++k)
    for (const std::string& row : WrapText(lines[k], textWidth, measure))
      rows.push_back({row, k == 0});
  // Rows that fit in two thirds of the screen less the margins, at least 2 so the heading and the
  // overflow row both have room; a 600-pixel screen gives (400 - 24) / 20 = 18.
  const int most = std::max(2, (screenHeight * 2 / 3 - 2 * kPanelMargin) / kPanelRow);
  if (static_cast<int>(rows.size()) > most) {
    // The last allowed row becomes the overflow note, so every row past most - 1 is counted: with
    // 25 rows and most 18, 17 are kept and 8 are reported.
    const int left = static_cast<int>(rows.size()) - (most - 1);
    rows.resize(most - 1);
    rows.push_back(
        {"... " + std::to_string(left) + " more rows: orbix --check lists them all", false});
  }
  return rows;
}

// The panel stays up over every frame while the maker works; its lines change seldom, and
// wrapping them measures each word glyph by glyph, so the last layout is kept.
const PanelRows& PanelLayout(const std::vector<std::string>& lines, int screenWidth,
                             int screenHeight) {
  static std::vector<std::string> laidOutLines;
  // Sizes start at -1 so that the first call always lays out.
  static int laidOutWidth = -1, laidOutHeight = -1;
  static PanelRows rows;
  // Comparing the whole vector costs less than wrapping again, which measures the text.
  if (lines != laidOutLines || screenWidth != laidOutWidth || screenHeight != laidOutHeight) {
    rows = LayOutPanel(lines, screenWidth, screenHeight);
    laidOutLines = lines;
    laidOutWidth = screenWidth;
    laidOutHeight = screenHeight;
  }
  return rows;
}

}  // namespace

void DrawMakerPanel(const std::vector<std::string>& lines) {
  if (lines.empty() || !BeginDrawing(BackBufferDrawTarget())) return;
  const int screenWidth = static_cast<int>(engine.config.screenWidth);
  const int screenHeight = static_cast<int>(engine.config.screenHeight);
  const PanelRows& rows = PanelLayout(lines, screenWidth, screenHeight);
  const int left = kPanelMargin;
  const int top = kPanelMargin;
  // One row per laid-out line plus a margin above and below; the box spans the screen less one
  // margin on each side.
  const int height = static_cast<int>(rows.size()) * kPanelRow + 2 * kPanelMargin;
  FillBox(left, top, screenWidth - 2 * kPanelMargin, height, PanelBackground());
  SetDrawingFlags(1);
  int y = top + kPanelMargin;
  for (const auto& [text, heading] : rows) {
    DrawTextAt(left + kPanelMargin, y, text, heading ? TitleColour() : OverlayWhite(),
               PanelBackground());
    y += kPanelRow;
  }
  EndDrawing();
}
