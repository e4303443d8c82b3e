#include "runtime/screen/window_presenter.h"

#include <algorithm>

bool WindowPresenter::Attach(SDL_Window* window, int width, int height,
                             FramePlacement placement, int rightMargin, int bottomMargin) {
  Detach();
  SDL_Renderer* renderer = SDL_CreateRenderer(window, -1, SDL_RENDERER_PRESENTVSYNC);
  if (!renderer) renderer = SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE);
  if (!renderer) return false;
  // 0x00RRGGBB words: the framebuffer's own layout, so frames upload without conversion.
  SDL_Texture* texture = SDL_CreateTexture(renderer, SDL_PIXELFORMAT_RGB888,
                                           SDL_TEXTUREACCESS_STREAMING, width, height);
  if (!texture) {
    SDL_DestroyRenderer(renderer);
    return false;
  }
  SDL_RendererInfo info{};
  SDL_GetRendererInfo(renderer, &info);
  window_ = window;
  renderer_ = renderer;
  texture_ = texture;
  width_ = width;
  height_ = height;
  placement_ = placement;
  rightMargin_ = rightMargin;
  bottomMargin_ = bottomMargin;
  vsync_ = (info.flags & SDL_RENDERER_PRESENTVSYNC) != 0;
  return true;
}

void WindowPresenter::Detach() {
  if (texture_) SDL_DestroyTexture(texture_);
  if (renderer_) SDL_DestroyRenderer(renderer_);
  window_ = nullptr;
  renderer_ = nullptr;
  texture_ = nullptr;
  vsync_ = false;
}

void WindowPresenter::Show(const Framebuffer& frame) {
  if (!texture_) return;
  if (frame.width == width_ && frame.height == height_ && !frame.pixels.empty())
    SDL_UpdateTexture(texture_, nullptr, frame.pixels.data(), width_ * 4);
  Repaint();
  counter_.Count(FrameCounter::Clock::now());
}

void WindowPresenter::Repaint() {
  if (!renderer_) return;
  SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 255);
  SDL_RenderClear(renderer_);
  SDL_Rect destination = Destination();
  SDL_RenderCopy(renderer_, texture_, nullptr, &destination);
  SDL_RenderPresent(renderer_);
}

SDL_Rect WindowPresenter::Destination() const {
  int areaWidth = width_, areaHeight = height_;
  SDL_GetRendererOutputSize(renderer_, &areaWidth, &areaHeight);
  switch (placement_) {
    case FramePlacement::kStretch:
      return {0, 0, std::max(1, areaWidth - rightMargin_), std::max(1, areaHeight - bottomMargin_)};
    case FramePlacement::kFit: {
      double scale = std::min(static_cast<double>(areaWidth) / width_,
                              static_cast<double>(areaHeight) / height_);
      int w = static_cast<int>(width_ * scale), h = static_cast<int>(height_ * scale);
      return {(areaWidth - w) / 2, (areaHeight - h) / 2, w, h};
    }
    case FramePlacement::kTopLeft:
      break;
  }
  return {0, 0, width_, height_};
}
