#pragma once
// The program's windows and message boxes.
#include <string>

void InitWindowSystem();
int OpenAppWindow(int window, int x, int y, int width, int height, const std::string& title,
                  int flags);
int AppWindowHandle(int window);  // 0 if none
// The window's inside: its place on the desktop and its size, in window coordinates (the
// desktop's, which a scaled desktop counts in its own units rather than pixels). 0 when the
// window does not exist or lives off-screen.
int AppWindowPlace(int window, int& left, int& top, int& width, int& height);
// Moves and sizes the window's inside as AppWindowPlace gives it.
void PlaceAppWindow(int window, int left, int top, int width, int height);
// The window's inside in the display's pixels (twice its size on a 200 % desktop).
int AppWindowPixelSize(int window, int& width, int& height);
// What the window manager puts around the inside (title bar, edges), once it has said so;
// all 0 without a window manager. Waits a moment for a window just shown.
int AppWindowBorders(int window, int& top, int& left, int& bottom, int& right);
int ShowMessageBox(const std::string& title, const std::string& text, int flags);
void CloseAllWindows();
