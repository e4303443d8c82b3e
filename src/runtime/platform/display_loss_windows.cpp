#include "runtime/platform/display_loss.h"

#include <csignal>

#include "runtime/platform/process_exit.h"

namespace {

// Set once, before the handlers that call it are installed.
void (*endAfterFault)(int number) = nullptr;

// The C runtime puts the default action back before it calls a handler, as SA_RESETHAND
// does on Linux: a fault while keeping the work takes its course.
void OnCrash(int number) {
  endAfterFault(number);
  EndBySignal(number);
}

}  // namespace

void CatchDisplayLoss(const DisplayLossEnds& ends) {
  endAfterFault = ends.afterFault;
  for (int i = 0; i < kFaultSignalCount; ++i) std::signal(kFaultSignals[i], OnCrash);
}

std::string MissingDisplayLine(bool, bool namedDisplayMissing) {
  return namedDisplayMissing ? "orbix: cannot open the display" : "";
}

void NoteDisplayConnection(SDL_Window*) {}
