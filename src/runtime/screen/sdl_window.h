#pragma once
// The SDL window the screen shows in, or nullptr when the screen is off-screen or closed.
// The input family needs it for focus, grabbing and cursor placement.
struct SDL_Window;
SDL_Window* ProgramSdlWindow();

// Where the frame's top-left corner is shown in that window, in the window's pixels; (0, 0)
// without one. Pointer positions in the window are taken relative to it.
void FrameOriginInWindow(int& x, int& y);

// A position in that window's coordinates (as pointer events give them) in its pixels, where
// the frame is drawn, and back; unchanged without a window or on an unscaled desktop.
void WindowPointToPixels(int& x, int& y);
void PixelsToWindowPoint(int& x, int& y);
