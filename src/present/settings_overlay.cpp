/*
 * Draws the settings panel centred on the back buffer from a SettingsOverlayView that the caller
 * fills: a heading, a scrolling list of label and value rows with the chosen one highlighted, and
 * a footer. FooterLines picks the footer by state: clash messages first, else the prompt while an
 * input is awaited, else the key help, and then settings-file problems in orange. ShownValue
 * changes only the chosen row's value. The panel's size comes from its widest label, value and
 * footer text and from how many rows fit the screen, all in the spacing SelectPanelFont gives.
 */
#include "present/settings_overlay.h"

#include <algorithm>

#include "present/overlay_colours.h"
#include "present/panel_metrics.h"
#include "runtime/draw/drawing2d.h"
#include "state/engine_state.h"

namespace {

// The chosen row stands out from the panel's dark blue.
int ChosenRowColour() { return PackColour(40, 70, 210); }

struct Footer {
  std::string text;
  int colour;
};

std::vector<Footer> FooterLines(const SettingsOverlayView& view, bool awaitingInput) {
  std::vector<Footer> lines;
  // A clash replaces both the prompt and the key help.
  if (!view.clash.empty()) {
    for (const std::string& text : view.clash) lines.push_back({text, OverlayYellow()});
  } else if (awaitingInput) {
    // The empty third line gives this footer the help footer's three lines, so the panel's height
    // does not change while a key is awaited.
    lines = {{"Press the key, pad button or mouse button to add.", OverlayYellow()},
             {"Escape: add nothing.", OverlayYellow()},
             {"", OverlayTeal()}};
  } else {
    lines = {{"Up, Down: choose.  Left, Right: change.  Enter: add a key.  Delete: clear.",
              OverlayTeal()},
             {"Pad: A add, X clear, B close.  Tab or Escape: close.", OverlayTeal()},
             {"Kept in " + view.settingsFile, OverlayTeal()}};
  }
  // A mistake in the settings file stays in sight while the overlay is open.
  for (const std::string& problem : view.fileProblems) lines.push_back({problem, OverlayOrange()});
  return lines;
}

std::string ShownValue(const SettingsOverlayView& view, int row) {
  const SettingsOverlayRow& line = view.rows[row];
  // Only the chosen row's value reflects the state: dots during a clash, the prompt while waiting,
  // arrows when adjustable.
  if (row != view.cursor) return line.value;
  if (!view.clash.empty()) return "...";
  if (view.awaitingInput) return "press an input...";
  return line.adjustable ? "< " + line.value + " >" : line.value;
}

}  // namespace

void DrawSettingsOverlay(const SettingsOverlayView& view) {
  if (view.rows.empty() || !BeginDrawing(BackBufferDrawTarget())) return;
  const PanelMetrics m = SelectPanelFont();
  const std::vector<Footer> footer = FooterLines(view, view.awaitingInput);
  const int rows = static_cast<int>(view.rows.size());
  // The value column starts as wide as the prompt, which replaces the chosen value while an input
  // is awaited.
  int labelWidth = 0, valueWidth = TextWidth("press an input...");
  for (int row = 0; row < rows; ++row) {
    labelWidth = std::max(labelWidth, TextWidth(view.rows[row].label));
    valueWidth = std::max(valueWidth, TextWidth("< " + view.rows[row].value + " >"));
  }
  int width = labelWidth + m.gap + valueWidth;
  // As wide whether a key is awaited or not, so the panel does not jump.
  for (const bool awaiting : {false, true})
    for (const Footer& line : FooterLines(view, awaiting))
      width = std::max(width, TextWidth(line.text));
  width += 2 * m.margin;

  const int screenWidth = static_cast<int>(engine.config.screenWidth);
  const int screenHeight = static_cast<int>(engine.config.screenHeight);
  // The heading and a blank row above the list, a blank row and the footer below.
  const int fixedRows = 2 + 1 + static_cast<int>(footer.size());
  // With a 720-pixel screen, margin 16 and row 20, (720 - 32) / 20 = 34, less 3 fixed rows and 3
  // footer rows, leaves 28 list rows.
  const int roomForRows = (screenHeight - 2 * m.margin) / m.row - fixedRows;
  // At least one row shows even on a tiny screen, and never more than exist; rows is at least 1
  // here, since an empty list returned early.
  const int shown = std::clamp(roomForRows, 1, rows);
  // The list scrolls to keep the chosen row in the middle of what shows.
  const int first = std::clamp(view.cursor - shown / 2, 0, rows - shown);
  const int height = (shown + fixedRows) * m.row + 2 * m.margin;
  // Centred; a panel larger than the screen starts at its edge instead.
  const int left = std::max(0, (screenWidth - width) / 2);
  const int top = std::max(0, (screenHeight - height) / 2);

  FillBox(left, top, width, height, OverlayDarkBlue());
  SetDrawingFlags(1);
  int y = top + m.margin;
  DrawTextAt(left + m.margin, y, "SETTINGS", TitleColour(), OverlayDarkBlue());
  if (first > 0)
    DrawTextAt(left + width - m.margin - TextWidth("more above"), y, "more above", OverlayTeal(),
               OverlayDarkBlue());
  // Skips the heading row and the blank row below it.
  y += 2 * m.row;
  for (int row = first; row < first + shown; ++row) {
    // A thin line above the first control row sets bindings apart from settings, left out when
    // that row heads the visible list.
    if (row == view.firstControlRow && row > first)
      FillBox(left + m.margin, y - 3, width - 2 * m.margin, 1, OverlayTeal());
    if (row == view.cursor)
      FillBox(left + m.margin / 2, y - 2, width - m.margin, m.row, ChosenRowColour());
    const int background = row == view.cursor ? ChosenRowColour() : OverlayDarkBlue();
    DrawTextAt(left + m.margin, y, view.rows[row].label, OverlayWhite(), background);
    DrawTextAt(left + m.margin + labelWidth + m.gap, y, ShownValue(view, row), OverlayYellow(),
               background);
    y += m.row;
  }
  if (first + shown < rows)
    DrawTextAt(left + width - m.margin - TextWidth("more below"), y, "more below", OverlayTeal(),
               OverlayDarkBlue());
  // The row after the list holds "more below" or stays blank; it is the blank row counted in
  // fixedRows.
  y += m.row;
  for (const Footer& line : footer) {
    DrawTextAt(left + m.margin, y, line.text, line.colour, OverlayDarkBlue());
    y += m.row;
  }
  EndDrawing();
}
