#pragma once
// The screen asked for for this run, by the command line over the player's settings. It
// overrides what the application settings say; the data set's files are never changed.

struct WindowOverride {
  int windowMode = -1;  // -1: as the settings say; 1: a window; 0: full screen
  int width = 0;        // non-zero: the window's width (or height) when a window is opened
  int height = 0;
};

// The override in force; the application settings reader applies it after the file.
WindowOverride& RunWindowOverride();
// Puts the override's values over those read from the application settings.
void ApplyWindowOverride();
