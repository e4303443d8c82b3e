#include "runtime/platform/display_loss.h"

#include <csignal>

#include "runtime/platform/process_exit.h"
#include "runtime/process/program_end.h"
#include "runtime/screen/video_system.h"

namespace {

// The C runtime puts the default action back before it calls a handler, as SA_RESETHAND
// does on Linux: a fault while keeping the work takes its course.
void OnCrash(int number) { EndProgramAfterFault(number); }

}  // namespace

void EndProgramWhenDisplayLost() {
  for (int i = 0; i < kFaultSignalCount; ++i) std::signal(kFaultSignals[i], OnCrash);
}

void EndIfDisplayMissing() {
  if (NamedDisplayMissing()) EndProgramBeforeStart("orbix: cannot open the display");
}

void NoteDisplayConnection(SDL_Window*) {}
