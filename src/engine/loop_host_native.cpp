#include "engine/loop_host.h"

#include "engine/main_loop.h"
#include "engine/screen_open.h"
#include "runtime/process/program_end.h"

// Frames are paced inside PresentFrame, which sleeps until the next one is due.
void PrepareLoopHost() {}

void DriveMainLoop() {
  RunMainLoop();
  RememberWindowPlace();
  EndProgram();
}
