#pragma once
// The SDL window the screen shows in, or nullptr when the screen is off-screen or closed.
// The input family needs it for focus, grabbing and cursor placement.
struct SDL_Window;
SDL_Window* ProgramSdlWindow();

// Where the frame's top-left corner is shown in that window, in window pixels; (0, 0)
// without one. Pointer positions in the window are taken relative to it.
void FrameOriginInWindow(int& x, int& y);
