#pragma once
// The spacing of the panels drawn over the game (help, settings, notices, status blocks):
// they draw in the readable font, which grows with the screen, and their rows, margins and
// gaps grow with it.

struct PanelMetrics {
  int line = 16;    // the rows one line of text takes, outline included
  int row = 20;     // from one line's top to the next
  int margin = 16;  // between the panel's edge and its text
  int gap = 24;     // between a label and its value
};

// Selects the readable font in the open drawing pass and gives the spacing for it.
PanelMetrics SelectPanelFont();

// A y offset of a status block designed in rows of 16 pixels (the system font's cell),
// grown as the font is, so its lines stay apart.
int ScaledDesignRow(int designY, const PanelMetrics& metrics);
