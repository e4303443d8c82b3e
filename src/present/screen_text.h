#pragma once
// Title lines and the resolution warning, drawn inside the HUD's drawing pass.
#include <string>
#include <vector>

// Draws the warning text (when the display is narrower than 1024 pixels) and, while the
// title level is loaded, the title lines, laid out together, above the debug block when
// that shows.
void DrawScreenText(const std::string& text);

// The width of the display the player sees (a window's inside or the full screen, bars
// included), which the warning names; under 1024 the warning shows on the title.
int ShownDisplayWidth();
bool DisplayBelowSupportedWidth();

// The engine's own title lines, top to bottom: three credit lines, then the game's name, how
// to start and where updates come from.
const std::vector<std::string>& ScreenTitleLines();
// What the title level shows, top to bottom: the data set's credit lines (or the engine's
// three), then its title lines (or the engine's last three).
std::vector<std::string> TitleBlockLines();

// A data set's title or credit text file: at most kMaxTitleTextLines lines are used, each cut
// to kMaxTitleLineBytes; blank lines at its end are dropped.
inline constexpr int kMaxTitleTextLines = 6;
inline constexpr int kMaxTitleLineBytes = 200;
struct TitleTextFile {
  bool opened = false;
  std::vector<std::string> lines;
  int linesLeftOut = 0;  // lines after the last one used
  int linesCut = 0;      // lines cut to kMaxTitleLineBytes
};
TitleTextFile ReadTitleTextFile(const std::string& path);
// Reads the files the paths settings name into the engine state; a file not named, or one
// that cannot be read, leaves the engine's own lines in place.
void ReadTitleTexts();
// The warning for a screen of that width.
std::string ResolutionWarning(float screenWidth);
