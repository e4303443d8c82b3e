#pragma once
// The screen: an SDL2 window (or an off-screen framebuffer when no display exists) showing
// our own 32-bit framebuffer.
#include <string>

int InitDisplaySystem();
// The class the window system knows the program's windows by (X11's WM_CLASS), which docks
// match to the desktop entry. Before the first screen operation; a class already named in
// the environment (SDL_VIDEO_X11_WMCLASS, SDL_VIDEO_WAYLAND_WMCLASS) wins.
void NameWindowClass(const std::string& name);
int OpenDisplayFullscreen(int width, int height, int depth, const std::string& title);
// The frame's top-left corner is at (x, y) of the window's client area.
int OpenDisplayInWindow(int windowHandle, int x, int y, int width, int height, int stretch,
                        int rightMargin, int bottomMargin);
// The colour (as PackColour makes it) shown where the window or the full screen is larger
// than the frame.
void SetScreenBarColour(int colour);
// Shows the back buffer in the window (unless the window is hidden, or a full screen in the
// background) and waits until the next frame is due. Events are not taken here: the frame's
// presenter (PresentFrame) takes them first.
void ShowFrame();
// Off: frames follow each other as fast as they are made (a replay checked headless); on,
// the default: at the display's rate.
void PaceFrames(bool paced);
int FreeVideoMemory();
void CloseDisplay();
int CountDesktops();
int DesktopPixelWidth(int monitor);
int DesktopPixelHeight(int monitor);
// The part of that monitor a window may cover (the desktop less its panels and docks), in
// desktop coordinates; 0 (and nothing set) when no display shows windows, so off-screen
// windows are never fitted to anything.
int UsableDesktopArea(int monitor, int& left, int& top, int& width, int& height);
// Non-zero once the user asked the window to close (its close button); the main loop ends
// on it as it does on Escape.
int DisplayCloseRequested();
// The user or the system asked the program to end (last window closed, interrupt, a web
// page's own button): from now on DisplayCloseRequested says so.
void NoteDisplayQuit();
// Non-zero while the screen is shown in a window on a display. Without one (no display,
// the dummy video driver, or no screen opened) it lives off-screen, and no key can reach
// the program.
int DisplayShownInWindow();
// 1 while the screen is a window that has lost the keyboard focus. A full screen never
// counts as having lost it.
int WindowFocusLost();
