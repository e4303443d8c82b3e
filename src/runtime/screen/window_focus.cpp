/*
 * One flag, set by NoteWindowFocusEvent and read by WindowFocusLost, which also asks the program's
 * SDL window whether it is full screen.
 */
#include "runtime/screen/window_focus.h"

#include <SDL2/SDL.h>

#include "runtime/screen/sdl_window.h"

namespace {

bool focused = true;

}  // namespace

void NoteWindowFocusEvent(const SDL_WindowEvent& event) {
  if (event.event == SDL_WINDOWEVENT_FOCUS_GAINED) focused = true;
  if (event.event == SDL_WINDOWEVENT_FOCUS_LOST) focused = false;
}

int WindowFocusLost() {
  if (focused) return 0;
  SDL_Window* window = ProgramSdlWindow();
  // A missing window counts as not full screen.
  const bool fullscreen = window && (SDL_GetWindowFlags(window) & SDL_WINDOW_FULLSCREEN) != 0;
  return fullscreen ? 0 : 1;
}
