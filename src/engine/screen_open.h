#pragma once
// Opening the screen as the application settings ask.

#include "engine/window_fit.h"

// windowMode 1: a window at windowLeft, windowTop of screenWidth x screenHeight pixels,
// the display inside it, and the pointer at its origin. screenWidth/Height and
// screenPixelWidth/Height take the size of the part of the window the world is shown in
// (all of it, or the design's shape with bars beside it).
void OpenWindowedScreen();
// windowMode 0: the full screen at screenWidth x screenHeight (the desktop size by then),
// the world shown in the part of it that FitScreenArea gives.
void OpenFullScreen();
// The size of the window last opened (with its bars), to come back to from the full screen.
WindowSize OpenedWindowSize();
// Opens the screen windowMode asks for: a window, or the full screen at the desktop size
// (screenWidth and screenHeight become the desktop's); any other value opens none.
void OpenConfiguredScreen();
