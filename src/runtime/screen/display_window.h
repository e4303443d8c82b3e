#pragma once
// What the rest of the screen family tells the display about the windows it shows in.
#include <SDL2/SDL.h>

void HandleDisplayWindowEvent(const SDL_WindowEvent& event);
// The window is about to be destroyed: the display stops drawing into it and goes on
// off-screen.
void ReleaseDisplayWindow(SDL_Window* window);
