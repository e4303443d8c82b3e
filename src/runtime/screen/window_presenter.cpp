/*
 * Attach takes the texture path when HardwareRendering says so and falls back to the window's
 * surface. Show then sends each frame down that path and counts it. Destination places the frame
 * on both paths and for FrameOrigin. On the surface path, a frame matching the surface's size and
 * layout is lent the surface's memory, and lentTo_ records the loan until ReclaimLentFrame, Detach
 * or a resize hands the memory back.
 */
#include "runtime/screen/window_presenter.h"

#include <algorithm>
#include <cstring>

#include "runtime/platform/display_loss.h"
#include "runtime/screen/render_probe.h"
#include "runtime/screen/video_system.h"

bool WindowPresenter::Attach(SDL_Window* window, int width, int height, FramePlacement placement,
                             int rightMargin, int bottomMargin) {
  // Before any renderer is tried: a driver that crashes on a lost display crashes there.
  NoteDisplayConnection(window);
  // Only the first attempt follows the suggestion; a failed surface attempt is not retried.
  const PresentPath path = HardwareRendering() ? PresentPath::kTexture : PresentPath::kSurface;
  if (AttachWith(path, window, width, height, placement, rightMargin, bottomMargin)) return true;
  // A renderer that was there a moment ago may refuse this window; the surface is always
  // there.
  return path == PresentPath::kTexture && AttachWith(PresentPath::kSurface, window, width, height,
                                                     placement, rightMargin, bottomMargin);
}

bool WindowPresenter::AttachWith(PresentPath path, SDL_Window* window, int width, int height,
                                 FramePlacement placement, int rightMargin, int bottomMargin) {
  // Clearing first frees any earlier renderer and returns a lent frame's memory before the fields
  // are overwritten, so a failed attach leaves nothing attached.
  Detach();
  if (!window || path == PresentPath::kNone) return false;
  window_ = window;
  path_ = path;
  width_ = width;
  height_ = height;
  placement_ = placement;
  rightMargin_ = rightMargin;
  bottomMargin_ = bottomMargin;
  offsetLeft_ = offsetTop_ = 0;
  if (path == PresentPath::kTexture ? AttachTexture() : CurrentSurface() != nullptr) return true;
  Detach();
  return false;
}

bool WindowPresenter::AttachTexture() {
  SDL_Renderer* renderer = SDL_CreateRenderer(window_, -1, SDL_RENDERER_PRESENTVSYNC);
  if (!renderer) return false;
  // 0x00RRGGBB words: the framebuffer's own layout, so frames upload without conversion.
  texture_ = SDL_CreateTexture(renderer, SDL_PIXELFORMAT_RGB888, SDL_TEXTUREACCESS_STREAMING,
                               width_, height_);
  // Without a texture the renderer is destroyed, so a failed attempt keeps no half-built path.
  if (!texture_) {
    SDL_DestroyRenderer(renderer);
    return false;
  }
  renderer_ = renderer;
  SDL_RendererInfo info{};
  SDL_GetRendererInfo(renderer, &info);
  vsync_ = (info.flags & SDL_RENDERER_PRESENTVSYNC) != 0;
  return true;
}

void WindowPresenter::StopWaitingForBlank() {
  // vsync_ changes only when SDL accepts turning it off, so it still matches the renderer when SDL
  // refuses.
  if (renderer_ && vsync_ && SDL_RenderSetVSync(renderer_, 0) == 0) vsync_ = false;
}

void WindowPresenter::SetFrameOffset(int left, int top) {
  // Negative offsets become zero; moving the frame changes the uncovered area, so the bars are
  // filled again.
  offsetLeft_ = std::max(0, left);
  offsetTop_ = std::max(0, top);
  barsPainted_ = false;
}

void WindowPresenter::SetBarColour(uint32_t colour) {
  if (colour == barColour_) return;
  barColour_ = colour;
  barsPainted_ = false;
}

SDL_Point WindowPresenter::FrameOrigin() {
  int areaWidth = width_, areaHeight = height_;
  // The area is measured as each path draws: the renderer's output size, the window's pixel size,
  // or the frame's own size when nothing is attached.
  if (renderer_) {
    SDL_GetRendererOutputSize(renderer_, &areaWidth, &areaHeight);
  } else if (window_) {
    SDL_GetWindowSizeInPixels(window_, &areaWidth, &areaHeight);
  }
  const SDL_Rect destination = Destination(areaWidth, areaHeight);
  return {destination.x, destination.y};
}

void WindowPresenter::Detach() {
  // The frame gets its memory back before the surface pointer is forgotten.
  ReclaimLentFrame();
  if (texture_) SDL_DestroyTexture(texture_);
  if (renderer_) SDL_DestroyRenderer(renderer_);
  window_ = nullptr;
  path_ = PresentPath::kNone;
  renderer_ = nullptr;
  texture_ = nullptr;
  surface_ = nullptr;
  vsync_ = false;
}

void WindowPresenter::Show(Framebuffer& frame) {
  if (path_ == PresentPath::kTexture) ShowTexture(frame);
  if (path_ == PresentPath::kSurface) ShowSurface(frame);
  // Frames are counted only while attached, once per Show, even when a frame of the wrong size was
  // not drawn.
  if (path_ != PresentPath::kNone) counter_.Count(FrameCounter::Clock::now());
}

void WindowPresenter::ShowTexture(const Framebuffer& frame) {
  // A frame of another size or with no pixels is not uploaded; the texture keeps the last frame
  // and is drawn again.
  if (frame.width == width_ && frame.height == height_ && !frame.pixels.empty())
    SDL_UpdateTexture(texture_, nullptr, frame.pixels.data(), width_ * 4);
  Repaint();
}

void WindowPresenter::Repaint() {
  if (path_ == PresentPath::kSurface) {
    if (CurrentSurface()) SDL_UpdateWindowSurface(window_);
    return;
  }
  if (!renderer_) return;
  // The whole output is cleared to the bar colour each time, so everything outside the destination
  // shows it.
  SDL_SetRenderDrawColor(renderer_, (barColour_ >> 16) & 0xFF, (barColour_ >> 8) & 0xFF,
                         barColour_ & 0xFF, 255);
  SDL_RenderClear(renderer_);
  int areaWidth = width_, areaHeight = height_;
  SDL_GetRendererOutputSize(renderer_, &areaWidth, &areaHeight);
  SDL_Rect destination = Destination(areaWidth, areaHeight);
  SDL_RenderCopy(renderer_, texture_, nullptr, &destination);
  SDL_RenderPresent(renderer_);
}

SDL_Surface* WindowPresenter::CurrentSurface() {
  int width = 0, height = 0;
  SDL_GetWindowSizeInPixels(window_, &width, &height);
  if (surface_ && (surface_->w != width || surface_->h != height)) {
    // The size changed, so SDL frees this surface at the next fetch: the frame drawn in
    // it moves out while the memory is still there.
    ReclaimLentFrame();
    surface_ = nullptr;
  }
  if (surface_) return surface_;
  // Without this SDL would route the surface through its own renderer, the very path a
  // software GL makes slow.
  SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
  surface_ = SDL_GetWindowSurface(window_);
  // A newly fetched surface holds nothing yet, so the bars must be filled again.
  barsPainted_ = false;
  return surface_;
}

void WindowPresenter::PaintBars(SDL_Surface* surface) {
  // A frame drawn in the surface itself covers all of it: there are no bars to paint.
  if (barsPainted_ || lentTo_) return;
  SDL_FillRect(surface, nullptr,
               SDL_MapRGB(surface->format, (barColour_ >> 16) & 0xFF, (barColour_ >> 8) & 0xFF,
                          barColour_ & 0xFF));
  barsPainted_ = true;
}

bool WindowPresenter::LivesInSurface(const Framebuffer& frame) const {
  // Both the lent pointer and the address must match: a frame whose pixels have moved elsewhere no
  // longer lives here.
  return surface_ && lentTo_ == &frame && frame.pixels.data() == surface_->pixels;
}

void WindowPresenter::ReclaimLentFrame() {
  if (lentTo_ && surface_ && lentTo_->pixels.data() == surface_->pixels) lentTo_->pixels.Reclaim();
  lentTo_ = nullptr;
}

void WindowPresenter::ShowSurface(Framebuffer& frame) {
  SDL_Surface* surface = CurrentSurface();
  if (!surface) return;
  PaintBars(surface);
  const bool whole = frame.width == width_ && frame.height == height_ && !frame.pixels.empty();
  // A frame already living in the surface needs no copy; a frame of the wrong size is not drawn,
  // and the window shows what the surface held.
  if (whole && !LivesInSurface(frame)) {
    const SDL_Rect destination = Destination(surface->w, surface->h);
    const bool sameLayout = surface->format->format == SDL_PIXELFORMAT_RGB888 &&
                            surface->pitch == frame.width * 4;
    // The loan needs the frame to cover the surface exactly: a 640 x 400 frame at kTopLeft in a
    // 640 x 400 surface is lent, but with an offset of 10 it is copied each time.
    if (sameLayout && destination.x == 0 && destination.y == 0 && destination.w == surface->w &&
        destination.h == surface->h && surface->w == frame.width && surface->h == frame.height) {
      // From here on the frame is drawn where the window system reads it.
      frame.pixels.Borrow(static_cast<uint32_t*>(surface->pixels));
      lentTo_ = &frame;
    } else {
      SDL_Surface* source = SDL_CreateRGBSurfaceWithFormatFrom(frame.pixels.data(), frame.width,
                                                               frame.height, 32, frame.width * 4,
                                                               SDL_PIXELFORMAT_RGB888);
      if (source) {
        SDL_Rect target = destination;
        // Equal sizes, as kTopLeft or a fit at scale 1 give, take a plain blit; any other size is
        // scaled.
        if (destination.w == frame.width && destination.h == frame.height) {
          SDL_BlitSurface(source, nullptr, surface, &target);
        } else {
          SDL_BlitScaled(source, nullptr, surface, &target);
        }
        SDL_FreeSurface(source);
      }
    }
  }
  SDL_UpdateWindowSurface(window_);
}

SDL_Rect WindowPresenter::Destination(int areaWidth, int areaHeight) const {
  switch (placement_) {
    case FramePlacement::kStretch:
      // Sizes stay at least 1, so margins as large as the area still give a drawable rectangle.
      return {0, 0, std::max(1, areaWidth - rightMargin_), std::max(1, areaHeight - bottomMargin_)};
    case FramePlacement::kFit: {
      double scale = std::min(static_cast<double>(areaWidth) / width_,
                              static_cast<double>(areaHeight) / height_);
      // A 640 x 400 frame in a 1920 x 1080 area gets scale min(3, 2.7) = 2.7, giving 1728 x 1080
      // at (96, 0).
      int w = static_cast<int>(width_ * scale), h = static_cast<int>(height_ * scale);
      return {(areaWidth - w) / 2, (areaHeight - h) / 2, w, h};
    }
    case FramePlacement::kTopLeft: break;
  }
  return {offsetLeft_, offsetTop_, width_, height_};
}
