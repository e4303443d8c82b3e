#pragma once
// The SDL window the screen shows in, or nullptr when the screen is off-screen or closed.
// The input family needs it for focus, grabbing and cursor placement.
struct SDL_Window;
SDL_Window* ProgramSdlWindow();
