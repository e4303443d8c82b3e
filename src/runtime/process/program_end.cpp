#include "runtime/process/program_end.h"

#include <cstdlib>

#include "runtime/base/text_file.h"
#include "runtime/process/runtime_services.h"

namespace {
void (*replacedExit)() = nullptr;
}

void ReplaceProcessExit(void (*exitProcess)()) { replacedExit = exitProcess; }

void EndProgram() {
  CloseTextFile(0);  // the configuration readers' file number
  CloseRuntimeServices();
  if (replacedExit) replacedExit();
  std::exit(0);
}
