#include "engine/loop_host.h"

#include "engine/screen_open.h"
#include "runtime/process/program_end.h"

// Frames are paced inside PresentFrame, which sleeps until the next one is due.
void PrepareLoopHost() {}

void DrivePasses(bool (*pass)(), void (*finish)()) {
  while (pass()) {
  }
  finish();
  RememberWindowPlace();
  EndProgram();
}
