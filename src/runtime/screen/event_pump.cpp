/*
 * Drains SDL's event queue. Window events go to the display, a quit is noted, and all other events
 * reach the input sink, or are dropped when no sink is set.
 */
#include "runtime/screen/event_pump.h"

#include <SDL2/SDL.h>

#include "runtime/screen/display.h"
#include "runtime/screen/display_window.h"

namespace {

InputEventSink inputSink = nullptr;

}  // namespace

void SetInputEventSink(InputEventSink sink) { inputSink = sink; }

void PumpEvents() {
  // Nothing is polled until SDL's event subsystem has started.
  if (!SDL_WasInit(SDL_INIT_EVENTS)) return;
  SDL_Event event;
  while (SDL_PollEvent(&event)) {
    if (event.type == SDL_WINDOWEVENT) {
      HandleDisplayWindowEvent(event.window);
    } else if (event.type == SDL_QUIT) {
      NoteDisplayQuit();
    } else if (inputSink) {
      inputSink(event);
    }
  }
}
