#include "runtime/platform/display_loss.h"

// The page is the display: it does not go away under the running program, and WebAssembly
// has no fault signals to catch.
void EndProgramWhenDisplayLost() {}
void EndIfDisplayMissing() {}
void NoteDisplayConnection(SDL_Window*) {}
