#pragma once
// Opening the screen as the application settings ask.

// windowMode 1: a window at windowLeft, windowTop of screenWidth x screenHeight pixels,
// the display inside it, and the pointer at its origin. screenPixelWidth/Height take the
// window's size.
void OpenWindowedScreen();
// windowMode 0: the full screen at screenWidth x screenHeight (the desktop size by then).
void OpenFullScreen();
// Opens the screen windowMode asks for: a window, or the full screen at the desktop size
// (screenWidth and screenHeight become the desktop's); any other value opens none.
void OpenConfiguredScreen();
