#include "runtime/process/program_end.h"

#include <unistd.h>

#include <cstdio>
#include <cstdlib>

#include "runtime/base/end_signals.h"
#include "runtime/base/text_file.h"
#include "runtime/process/runtime_services.h"

namespace {
void (*replacedExit)() = nullptr;
void (*workKeeper)() = nullptr;
}  // namespace

void ReplaceProcessExit(void (*exitProcess)()) { replacedExit = exitProcess; }

void SetWorkKeeper(void (*keep)()) { workKeeper = keep; }

void EndProgram() {
  CloseTextFile(0);  // the configuration readers' file number
  CloseRuntimeServices();
  if (replacedExit) replacedExit();
  std::exit(0);
}

void EndProgramWithoutDisplay() {
  StartEndGraceTime();
  std::fputs("orbix: the display went away; the program ends\n", stderr);
  if (workKeeper) workKeeper();
  CloseAllFiles();
  std::fflush(nullptr);
  if (replacedExit) replacedExit();
  // Not exit(): the exit handlers and static destructors of the libraries below may still
  // talk to the display that is gone, and wait for it for ever.
  _exit(1);
}
