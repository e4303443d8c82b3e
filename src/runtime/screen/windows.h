#pragma once
// The program's windows and message boxes.
#include <string>

void InitWindowSystem();
int OpenAppWindow(int window, int x, int y, int width, int height, const std::string& title,
                  int flags);
int AppWindowHandle(int window);   // 0 if none
int ShowMessageBox(const std::string& title, const std::string& text, int flags);
void CloseAllWindows();
