/*
 * Works out once per run whether SDL's default renderer draws on a GPU. ProbeHardwareRendering
 * tries an accelerated renderer on a hidden 16x16 window. For an OpenGL renderer it also reads the
 * context's renderer string, through a glGetString looked up with SDL_GL_GetProcAddress, and
 * checks it with NamesSoftwareRasterizer. The renderer and the window are destroyed before it
 * returns.
 */
#include "runtime/screen/render_probe.h"

#include <cstring>
#include <string>

#include "runtime/base/ascii_case.h"

namespace {

constexpr unsigned kGlRenderer = 0x1F01;

// The renderer string of the current OpenGL context, or nullptr.
const char* CurrentGlRenderer() {
  if (!SDL_GL_GetCurrentContext()) return nullptr;
  using GetString = const unsigned char* (*)(unsigned);
  auto getString = reinterpret_cast<GetString>(SDL_GL_GetProcAddress("glGetString"));
  if (!getString) return nullptr;
  return reinterpret_cast<const char*>(getString(kGlRenderer));
}

bool ProbeHardwareRendering() {
  SDL_Window* window = SDL_CreateWindow("", SDL_WINDOWPOS_UNDEFINED, SDL_WINDOWPOS_UNDEFINED, 16,
                                        16, SDL_WINDOW_HIDDEN);
  if (!window) return false;
  bool hardware = false;
  if (SDL_Renderer* renderer = SDL_CreateRenderer(window, -1, SDL_RENDERER_ACCELERATED)) {
    SDL_RendererInfo info{};
    if (SDL_GetRendererInfo(renderer, &info) == 0 && (info.flags & SDL_RENDERER_ACCELERATED) &&
        std::strcmp(info.name, "software") != 0) {
      hardware = true;
      // Comparing six characters matches every renderer name that starts with opengl, such as
      // opengles2.
      if (std::strncmp(info.name, "opengl", 6) == 0)
        hardware = !NamesSoftwareRasterizer(CurrentGlRenderer());
    }
    SDL_DestroyRenderer(renderer);
  }
  SDL_DestroyWindow(window);
  return hardware;
}

}  // namespace

bool NamesSoftwareRasterizer(const char* glRenderer) {
  // Without a name there is no telling; a GPU is the likelier.
  if (!glRenderer) return false;
  std::string folded(glRenderer);
  for (char& c : folded) c = FoldCase(c);
  for (const char* name : {"llvmpipe", "softpipe", "swrast", "software rasterizer", "swiftshader",
                           "lavapipe", "gdi generic"}) {
    if (folded.find(name) != std::string::npos) return true;
  }
  return false;
}

bool HardwareRendering() {
  // This is a function-local static, so the probe runs on the first call only, and C++ makes
  // concurrent first callers wait for that one run.
  static const bool hardware = ProbeHardwareRendering();
  return hardware;
}
