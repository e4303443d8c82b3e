/*
 * Ends the program: closes the configuration readers' file and the runtime services, then leaves
 * through the replaced exit when one is set, else through std::exit(0).
 */
#include <cstdlib>

#include "engine/program_end.h"
#include "engine/runtime_services.h"
#include "engine/startup.h"
#include "runtime/base/text_file.h"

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
