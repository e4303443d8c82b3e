#pragma once
// Shows the framebuffer in an SDL window through a streaming texture.
#include <SDL2/SDL.h>

#include "runtime/screen/frame_counter.h"
#include "runtime/screen/framebuffer.h"

// Where the frame goes in the window's drawable area.
enum class FramePlacement {
  kTopLeft,   // exactly width x height at the top-left corner
  kStretch,   // scaled to the area less the right and bottom margins
  kFit,       // scaled to fill the area keeping its shape, centred (full-screen)
};

class WindowPresenter {
 public:
  WindowPresenter() = default;
  WindowPresenter(const WindowPresenter&) = delete;
  WindowPresenter& operator=(const WindowPresenter&) = delete;
  ~WindowPresenter() { Detach(); }

  // Starts presenting frames of width x height into the window; false (and nothing
  // attached) when SDL cannot render there.
  bool Attach(SDL_Window* window, int width, int height, FramePlacement placement,
              int rightMargin = 0, int bottomMargin = 0);
  void Detach();

  SDL_Window* window() const { return window_; }
  bool vsync() const { return vsync_; }

  // Uploads the frame and shows it.
  void Show(const Framebuffer& frame);
  // Shows the last frame again (after the window was resized or uncovered).
  void Repaint();

 private:
  SDL_Rect Destination() const;

  SDL_Window* window_ = nullptr;
  SDL_Renderer* renderer_ = nullptr;
  SDL_Texture* texture_ = nullptr;
  int width_ = 0;
  int height_ = 0;
  FramePlacement placement_ = FramePlacement::kTopLeft;
  int rightMargin_ = 0;
  int bottomMargin_ = 0;
  bool vsync_ = false;
  FrameCounter counter_ = FrameCounter::FromEnvironment();
};
