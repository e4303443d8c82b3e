#pragma once
// The program's own windows, as the display finds the one a screen is opened in.
struct SDL_Window;

struct AppWindow {
  AppWindow() = default;
  AppWindow(const AppWindow&) = delete;
  AppWindow& operator=(const AppWindow&) = delete;
  ~AppWindow();

  int handle = 0;
  SDL_Window* window = nullptr;  // none without a display: the window exists off-screen
};

AppWindow* FindAppWindowByHandle(int handle);
