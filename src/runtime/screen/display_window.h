#pragma once
// What the rest of the screen family tells the display about the windows it shows in.
#include <SDL2/SDL.h>

void HandleDisplayWindowEvent(const SDL_WindowEvent& event);
// The window is about to be destroyed: the display stops drawing into it and goes on
// off-screen.
void ReleaseDisplayWindow(SDL_Window* window);

// The program shows in one window for its whole life, so window managers keep its place,
// workspace and tiling: a window closed for a switch to the full screen is kept for it,
// and the full screen's window is handed to the next program window.
void KeepWindowForNextScreen(SDL_Window* window);
// The window a new program window is to be: the full screen's (taken from the screen and
// made a plain window again) or one kept; nullptr when there is none.
SDL_Window* TakeWindowForAppWindow();
