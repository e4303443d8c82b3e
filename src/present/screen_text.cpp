/*
 * Supplies the title screen's lines and the narrow-display warning, then lays both out and draws
 * them. The title block starts from the engine's fixed lines, and either part can be replaced by
 * lines that ReadTitleTexts loads from optional data-set files into engine.config; TitleBlockLines
 * merges the two. DrawScreenText measures the free room and selects the HUD font. It then passes
 * both texts to LayOutScreenText and draws each placed line in the title colour. It opens no
 * drawing pass of its own, so it runs inside one that is already open.
 */
#include "present/screen_text.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "present/overlay_colours.h"
#include "present/overlays.h"
#include "present/text_layout.h"
#include "runtime/base/nearest.h"
#include "runtime/base/text.h"
#include "runtime/base/text_file.h"
#include "runtime/draw/drawing2d.h"
#include "runtime/draw/fonts.h"
#include "state/engine_state.h"
#include "state/level_numbers.h"

namespace {

// The design's row step on this screen: the status font's size, scaled as the status bar is.
int DesignStep() {
  const float scale = engine.screen.desktopScaleY;
  // A scale that is zero, negative, NaN or infinite falls back to the unscaled size; the negated
  // test also catches NaN, for which every comparison is false.
  if (!(scale > 0) || !std::isfinite(scale)) return Nearest(engine.world.hudFontSize);
  return Nearest(engine.world.hudFontSize * scale);
}

}  // namespace

const std::vector<std::string>& ScreenTitleLines() {
  static const std::vector<std::string> lines = {
      "Programming, pictures, sounds and music: the orbix developers",
      "Every picture, sound and level is made from source in this game's repository",
      "Running on the ZORA tile-and-object engine",
      "*orBix* - Horizontal Shooter - Develope/TechDemo, Work In Progress",
      "Use [START] Button On JoyStick, Or [SPACEBAR] on KeyBoard To Start (Please Read "
      "Manual/Documentation",
      "Updates come with new versions of the game's source and data",
  };
  return lines;
}

namespace {

// The engine list splits here: its first three lines are credits, the rest title lines.
constexpr size_t kEngineCreditLines = 3;

}  // namespace

std::vector<std::string> TitleBlockLines() {
  const std::vector<std::string>& own = ScreenTitleLines();
  std::vector<std::string> lines = engine.config.creditLines;
  // Credit lines from the data set replace all three engine credits; with none, the engine's
  // stand.
  if (lines.empty()) lines.assign(own.begin(), own.begin() + kEngineCreditLines);
  if (engine.config.titleLines.empty())
    lines.insert(lines.end(), own.begin() + kEngineCreditLines, own.end());
  else lines.insert(lines.end(), engine.config.titleLines.begin(), engine.config.titleLines.end());
  return lines;
}

TitleTextFile ReadTitleTextFile(const std::string& path) {
  TitleTextFile text;
  TextFile file = TextFile::OpenForRead(path);
  if (!file) return text;
  text.opened = true;
  std::vector<std::string> lines;
  while (!file.AtEnd()) lines.push_back(file.ReadLine());
  file.Close();
  // Only lines of spaces or tabs at the end are dropped; blank lines inside the text are kept.
  while (!lines.empty() && lines.back().find_first_not_of(" \t") == std::string::npos)
    lines.pop_back();
  for (std::string& line : lines) {
    // Once the cap is reached, later lines are only counted.
    if (text.lines.size() == static_cast<size_t>(kMaxTitleTextLines)) {
      ++text.linesLeftOut;
      continue;
    }
    if (line.size() > static_cast<size_t>(kMaxTitleLineBytes)) {
      line.resize(kMaxTitleLineBytes);
      ++text.linesCut;
    }
    text.lines.push_back(line);
  }
  return text;
}

void ReadTitleTexts() {
  engine.config.titleLines.clear();
  engine.config.creditLines.clear();
  // An empty path or an unreadable file leaves the list empty, which TitleBlockLines takes as a
  // cue to use the engine's own lines.
  if (!engine.config.titleTextPath.empty())
    engine.config.titleLines = ReadTitleTextFile(engine.config.titleTextPath).lines;
  if (!engine.config.creditTextPath.empty())
    engine.config.creditLines = ReadTitleTextFile(engine.config.creditTextPath).lines;
}

int ShownDisplayWidth() {
  // A width of 0 or less, not yet known, falls back to the configured screen width.
  return engine.screen.displayPixelWidth > 0 ? engine.screen.displayPixelWidth
                                             : Nearest(engine.config.screenWidth);
}

bool DisplayBelowSupportedWidth() { return ShownDisplayWidth() < 1024; }

std::string ResolutionWarning(float displayWidth) {
  return "HORIZONTAL RESOLUTION " + FloatToText(displayWidth, 0) +
         " NOT YET SUPPORTED! YOU DO NOT ENJOY THE WHOLE EXPERIENCE! PLEASE TRY 1024 OR HIGHER!";
}

void DrawScreenText(const std::string& text) {
  ScreenTextRoom room;
  room.right = Nearest(engine.config.screenWidth);
  room.top = Nearest(engine.world.playAreaTop);
  room.bottom = Nearest(engine.config.screenHeight - engine.world.letterboxTop);
  // The debug block keeps its place at the bottom; the title stands above it.
  if (DebugOverlayShown()) room.bottom = std::min(room.bottom, DebugOverlayTopInPass());
  // The editor's status block stands at the left edge; the title keeps to its right.
  if (engine.config.buildMode == 1)
    room.left = std::min(BuildStatusWidthInPass() + 8, room.right / 2);
  SelectDrawingFont(engine.world.hudFont);
  SetDrawingFlags(1);
  room.designStep = DesignStep();
  room.lineHeight = TextLineHeight();
  // On a wide enough display the warning is empty text, which WrapText turns into no lines.
  const std::string warning = DisplayBelowSupportedWidth() ? text : std::string();
  // Title lines show only while the title level is loaded.
  const std::vector<std::string> title = engine.flow.loadedLevel == level_number::kTitle
                                             ? TitleBlockLines()
                                             : std::vector<std::string>();
  for (const PlacedLine& line : LayOutScreenText(warning, title, room, TextWidth))
    DrawTextAt(line.x, line.y, line.text, TitleColour(), OverlayBlack());
}
