#pragma once
// The settings overlay: a panel over the held game listing the player's settings and
// controls, one chosen, drawn from what the main loop's settings menu shows.
#include <string>
#include <vector>

struct SettingsOverlayRow {
  std::string label;
  std::string value;
  bool adjustable = false;  // changed with left and right, not bound to inputs
};

struct SettingsOverlayView {
  std::vector<SettingsOverlayRow> rows;
  int firstControlRow = 0;  // the rows from here on bind controls
  int cursor = 0;
  bool awaitingInput = false;
  // Set when the input just pressed already does something: what, and what to do.
  std::vector<std::string> clash;
  std::string settingsFile;
  // Mistakes in the settings file as "file:line: what", shown under the list.
  std::vector<std::string> fileProblems;
};

void DrawSettingsOverlay(const SettingsOverlayView& view);
