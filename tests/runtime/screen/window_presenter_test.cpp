// Presenting through the window's own surface, on SDL's dummy driver (which has one).
#include "runtime/screen/window_presenter.h"

#include <SDL2/SDL.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "runtime/screen/render_probe.h"

namespace {

// Opens the video subsystem and a hidden 8 x 6 window, and fills a matching frame with a grey
// ramp. Pixel i holds 0x010101 * i, up to 0x2F2F2F at i = 47, so every pixel can be told from the
// others.
class SurfacePresenterTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_VIDEO), 0) << SDL_GetError();
    window_ = SDL_CreateWindow("", 0, 0, 8, 6, SDL_WINDOW_HIDDEN);
    ASSERT_NE(window_, nullptr) << SDL_GetError();
    frame_.width = 8;
    frame_.height = 6;
    frame_.pixels.assign(48, 0);
    for (size_t i = 0; i < 48; ++i) frame_.pixels[i] = static_cast<uint32_t>(0x010101 * i);
  }
  void TearDown() override {
    // Detaching comes before the window is destroyed, because an attached frame may be drawing
    // straight into the window surface's memory.
    presenter_.Detach();
    if (window_) SDL_DestroyWindow(window_);
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
  }
  // Copies the frame's current pixels into a vector, whether or not they live in the surface.
  std::vector<uint32_t> Drawn() const { return {frame_.pixels.begin(), frame_.pixels.end()}; }
  uint32_t SurfacePixel(int x, int y) {
    SDL_Surface* surface = SDL_GetWindowSurface(window_);
    // Rows are stepped by pitch / 4 because a surface row may be wider than its visible pixels;
    // this assumes 32-bit surface pixels.
    return static_cast<const uint32_t*>(surface->pixels)[y * surface->pitch / 4 + x];
  }

  SDL_Window* window_ = nullptr;
  Framebuffer frame_;
  WindowPresenter presenter_;
};

TEST_F(SurfacePresenterTest, FrameIsDrawnInTheSurfaceAndGetsItsPixelsBackOnDetach) {
  ASSERT_TRUE(
      presenter_.AttachWith(PresentPath::kSurface, window_, 8, 6, FramePlacement::kTopLeft));
  const std::vector<uint32_t> picture = Drawn();
  presenter_.Show(frame_);
  SDL_Surface* surface = SDL_GetWindowSurface(window_);
  // Once the frame's size matches the surface, its pixels are borrowed from the surface, and the
  // existing picture is carried over unchanged.
  EXPECT_EQ(frame_.pixels.data(), surface->pixels);  // later frames are drawn straight there
  EXPECT_EQ(Drawn(), picture);
  frame_.pixels[9] = 0xABCDEF;  // drawing the next frame
  presenter_.Show(frame_);
  EXPECT_EQ(SurfacePixel(1, 1), 0xABCDEFu);
  presenter_.Detach();
  // On detach the frame owns its pixels again and keeps what was last drawn.
  EXPECT_FALSE(frame_.pixels.borrowed());
  EXPECT_EQ(frame_.pixels[9], 0xABCDEFu);
}

TEST_F(SurfacePresenterTest, ResizedWindowTakesTheFrameOutOfTheOldSurfaceFirst) {
  ASSERT_TRUE(
      presenter_.AttachWith(PresentPath::kSurface, window_, 8, 6, FramePlacement::kTopLeft));
  presenter_.Show(frame_);
  const std::vector<uint32_t> picture = Drawn();
  SDL_SetWindowSize(window_, 12, 9);  // SDL frees the old surface at the next fetch
  presenter_.Show(frame_);
  // The window is larger than the frame now: the frame keeps its own memory and is copied
  // to the top-left corner; the rest is black.
  EXPECT_FALSE(frame_.pixels.borrowed());
  EXPECT_EQ(Drawn(), picture);
  // picture[47] is the frame's last pixel, 0x2F2F2F, which lands at the surface's (7, 5) under
  // top-left placement.
  EXPECT_EQ(SurfacePixel(7, 5) & 0xFFFFFF, picture[47]);
  EXPECT_EQ(SurfacePixel(11, 8) & 0xFFFFFF, 0u);
  SDL_SetWindowSize(window_, 8, 6);
  presenter_.Show(frame_);
  // With the sizes matching again, the frame goes back to drawing in the surface.
  EXPECT_TRUE(frame_.pixels.borrowed());
  EXPECT_EQ(Drawn(), picture);
}

TEST_F(SurfacePresenterTest, FitPlacementScalesIntoTheSurface) {
  // A 4 x 3 frame fitted to an 8 x 6 window is doubled. Both corners come out green, and the frame
  // is not borrowed because its size differs from the surface's.
  ASSERT_TRUE(presenter_.AttachWith(PresentPath::kSurface, window_, 4, 3, FramePlacement::kFit));
  Framebuffer small;
  small.width = 4;
  small.height = 3;
  small.pixels.assign(12, 0x00FF00);
  presenter_.Show(small);
  EXPECT_FALSE(small.pixels.borrowed());
  EXPECT_EQ(SurfacePixel(0, 0) & 0xFFFFFF, 0x00FF00u);
  EXPECT_EQ(SurfacePixel(7, 5) & 0xFFFFFF, 0x00FF00u);
}

TEST(RenderProbe, SoftwareRasterizersAreKnownByName) {
  const struct {
    const char* renderer;
    bool software;
  } cases[] = {
      {"llvmpipe (LLVM 15.0.6, 256 bits)", true},
      {"Mesa softpipe", true},
      {"Software Rasterizer", true},
      {"SWR SwiftShader", true},
      {"Mesa Intel(R) UHD Graphics 620 (KBL GT2)", false},
      {"NVIDIA GeForce RTX 3060/PCIe/SSE2", false},
      {"AMD Radeon RX 6600 (navi23, LLVM 15.0.6, DRM 3.49, 6.1.0-13-amd64)", false},
      {nullptr, false},
  };
  // The AMD name also contains LLVM yet is expected to be hardware. A null name counts as no
  // software rasterizer, and the message prints "(none)" because a null char pointer cannot be
  // streamed.
  for (const auto& c : cases)
    EXPECT_EQ(NamesSoftwareRasterizer(c.renderer), c.software)
        << (c.renderer ? c.renderer : "(none)");
}

}  // namespace
