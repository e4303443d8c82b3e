#pragma once
// Shows the framebuffer in an SDL window the cheapest way the machine offers: through a
// streaming texture where a GPU draws it, else through the window's own surface, which
// the window system shows without conversion (a shared-memory image on X11). Where the
// surface has the frame's size and layout the frame is drawn straight into it, so a
// finished frame is shown without a single copy.
#include <SDL2/SDL.h>

#include "runtime/screen/frame_counter.h"
#include "runtime/screen/framebuffer.h"

// Where the frame goes in the window's drawable area.
enum class FramePlacement {
  kTopLeft,  // exactly width x height, at the frame offset (the top-left corner unless set)
  kStretch,  // scaled to the area less the right and bottom margins
  kFit,      // scaled to fill the area keeping its shape, centred (full-screen)
};

// How frames reach the window.
enum class PresentPath {
  kNone,     // not attached
  kTexture,  // uploaded to a texture and drawn by a hardware renderer
  kSurface,  // written to the window's surface (or drawn there) and shown from it
};

class WindowPresenter {
 public:
  WindowPresenter() = default;
  WindowPresenter(const WindowPresenter&) = delete;
  WindowPresenter& operator=(const WindowPresenter&) = delete;
  ~WindowPresenter() { Detach(); }

  // Starts presenting frames of width x height into the window; false (and nothing
  // attached) when SDL cannot show frames there.
  bool Attach(SDL_Window* window, int width, int height, FramePlacement placement,
              int rightMargin = 0, int bottomMargin = 0);
  // As Attach, on the path given rather than the one the machine suggests.
  bool AttachWith(PresentPath path, SDL_Window* window, int width, int height,
                  FramePlacement placement, int rightMargin = 0, int bottomMargin = 0);
  // Stops presenting; a frame drawn in the window's surface gets its own memory back.
  void Detach();

  SDL_Window* window() const { return window_; }
  bool vsync() const { return vsync_; }
  PresentPath path() const { return path_; }

  // Shows the frame. On the surface path the frame may be moved into the window's surface
  // (see FramePixels::Borrow), where later frames are then drawn directly.
  void Show(Framebuffer& frame);
  // Shows the last frame again (after the window was resized or uncovered).
  void Repaint();
  // Presents at once rather than at the vertical blank (vsync() is false after it).
  void StopWaitingForBlank();
  // Where an unscaled frame's top-left corner sits in the window (kTopLeft only).
  void SetFrameOffset(int left, int top);
  // The colour (0x00RRGGBB) of the window's area that the frame leaves uncovered.
  void SetBarColour(uint32_t colour);
  // Where the frame's top-left corner is shown in the window's drawable area.
  SDL_Point FrameOrigin();

 private:
  SDL_Rect Destination(int areaWidth, int areaHeight) const;
  void PaintBars(SDL_Surface* surface);
  bool AttachTexture();
  void ShowTexture(const Framebuffer& frame);
  // The window's surface while it is valid; re-fetched (and the frame given back its own
  // memory first) once the window changed size, which frees the old one.
  SDL_Surface* CurrentSurface();
  void ShowSurface(Framebuffer& frame);
  bool LivesInSurface(const Framebuffer& frame) const;
  void ReclaimLentFrame();

  SDL_Window* window_ = nullptr;
  PresentPath path_ = PresentPath::kNone;
  SDL_Renderer* renderer_ = nullptr;
  SDL_Texture* texture_ = nullptr;
  SDL_Surface* surface_ = nullptr;
  Framebuffer* lentTo_ = nullptr;  // the frame drawn in surface_, if any
  int width_ = 0;
  int height_ = 0;
  FramePlacement placement_ = FramePlacement::kTopLeft;
  int rightMargin_ = 0;
  int bottomMargin_ = 0;
  int offsetLeft_ = 0;
  int offsetTop_ = 0;
  uint32_t barColour_ = 0;
  bool barsPainted_ = false;  // the surface's uncovered area shows barColour_
  bool vsync_ = false;
  FrameCounter counter_ = FrameCounter::FromEnvironment();
};
