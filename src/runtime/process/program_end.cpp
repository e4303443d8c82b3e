#include "runtime/process/program_end.h"

#include <csignal>
#include <cstdio>
#include <cstdlib>

#include "runtime/base/background_writes.h"
#include "runtime/base/text_file.h"
#include "runtime/platform/end_signals.h"
#include "runtime/platform/fault_keeper.h"
#include "runtime/platform/process_exit.h"
#include "runtime/process/runtime_services.h"

namespace {
void (*replacedExit)() = nullptr;
void (*workKeeper)() = nullptr;

volatile std::sig_atomic_t faultSignal = 0;
// Keeping the work may not take longer than this after a fault.
constexpr unsigned kFaultKeepSeconds = 3;
// The writes still queued go out, unless the disk does not answer: the end never waits long
// on it, and says what it left.
void FinishLastWrites() {
  if (!FinishWritesByTheEnd())
    SayOnStandardError(
        "orbix: a file being written did not answer in time; the program ends without it\n");
}
}  // namespace

void ReplaceProcessExit(void (*exitProcess)()) { replacedExit = exitProcess; }

// The keeper thread of a fault runs whichever keeper is set when the fault comes.
void KeepWorkAfterFault() {
  if (workKeeper) workKeeper();
}

void SetWorkKeeper(void (*keep)()) {
  workKeeper = keep;
  if (keep) StartFaultKeeper(KeepWorkAfterFault);
}

void EndProgram() {
  FinishLastWrites();
  CloseTextFile(0);  // the configuration readers' file number
  CloseRuntimeServices();
  if (replacedExit) replacedExit();
  std::exit(0);
}

void EndProgramBeforeStart(const std::string& line) {
  StartEndGraceTime();
  std::fprintf(stderr, "%s\n", line.c_str());
  CloseAllFiles();
  std::fflush(nullptr);
  if (replacedExit) replacedExit();
  // As without a display: a video system that met a server going away during its start may
  // wait for it in any call, its exit handlers included.
  ExitAtOnce(2);
}

void EndProgramWithoutDisplay(const char* line) {
  StartEndGraceTime();
  std::fputs(line, stderr);
  if (workKeeper) workKeeper();
  FinishLastWrites();
  CloseAllFiles();
  std::fflush(nullptr);
  if (replacedExit) replacedExit();
  // Not exit(): the exit handlers and static destructors of the libraries below may still
  // talk to the display that is gone, and wait for it for ever.
  ExitAtOnce(1);
}

void EndProgramAfterFault(int number) {
  // A fault while ending after a fault: no second try.
  if (faultSignal != 0) EndBySignal(number);
  faultSignal = number;
  SayOnStandardError("orbix: crashed on ");
  SayOnStandardError(FaultName(number));
  SayOnStandardError("; the program ends by that signal, after keeping any unsaved editor work\n");
  // Keeping the work is not safe in a signal handler: the keeper thread does it while this
  // thread waits, a bounded time. Should the keeping hang (on a lock the fault left held, on
  // the disk), the process ends by the fault's own signal all the same; should it fault, the
  // handler is gone (SA_RESETHAND) or the keeper blocks signals, and the fault takes its
  // course.
  if (workKeeper && !KeepAfterFault(kFaultKeepSeconds))
    SayOnStandardError("orbix: the editor's work could not be kept in time after the fault\n");
  EndBySignal(number);
}
