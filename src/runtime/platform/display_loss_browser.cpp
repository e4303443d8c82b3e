#include "runtime/platform/display_loss.h"

// The page is the display: it does not go away under the running program, and WebAssembly
// has no fault signals to catch.
void CatchDisplayLoss(const DisplayLossEnds&) {}
std::string MissingDisplayLine(bool, bool) { return {}; }
void NoteDisplayConnection(SDL_Window*) {}
