#pragma once
// The screen asked for on the command line. It overrides what the application settings
// say for one run; the settings file itself is never changed.

struct WindowOverride {
  int windowMode = -1;   // -1: as the settings say; 1: a window; 0: full screen
  int width = 0;         // with windowMode 1 and both sides non-zero: the window's size
  int height = 0;
};

// The override in force; the application settings reader applies it after the file.
WindowOverride& RunWindowOverride();
// Puts the override's values over those read from the application settings.
void ApplyWindowOverride();
