#pragma once
// Opening the screen as the application settings ask.
#include <optional>

#include "engine/window_fit.h"

// windowMode 1: a window of screenWidth x screenHeight, shrunk so that its whole frame, title
// bar included, lies on the desktop; where the player last left it (orbix.conf), else at the
// data set's LEFT, TOP, else centred. The display fills it and the pointer starts at its
// origin. screenWidth/Height and screenPixelWidth/Height take the size of the part of the
// window the world is shown in (all of it, or the design's shape with bars beside it).
void OpenWindowedScreen();
// Lays the screen out again for the window's present size in pixels, in the window that is
// open (after the player resized it).
void ShowScreenInWindow();
// The window's pixel size the screen was last laid out for; 0 x 0 without a window.
WindowSize LaidOutWindowPixels();
// windowMode 0: the full screen at screenWidth x screenHeight (the desktop size by then),
// the world shown in the part of it that FitScreenArea gives.
void OpenFullScreen();
// The window's inside as it is now, in desktop coordinates; nothing without a window.
std::optional<DesktopRect> CurrentWindowPlace();
// The next window opens there (its frame still kept on the desktop) rather than at the
// start's place: the window Alt+Enter comes back to.
void OpenNextWindowAt(DesktopRect place);
// Writes the window's place and size to the player's settings when the player moved or
// sized it since the program placed it.
void RememberWindowPlace();
// Opens the screen windowMode asks for: a window, or the full screen at the desktop size
// (screenWidth and screenHeight become the desktop's); any other value opens none.
void OpenConfiguredScreen();
