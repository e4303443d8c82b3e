#include "runtime/process/program_end.h"

#include <signal.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "runtime/base/end_signals.h"
#include "runtime/base/text_file.h"
#include "runtime/process/runtime_services.h"

namespace {
void (*replacedExit)() = nullptr;
void (*workKeeper)() = nullptr;

volatile sig_atomic_t faultSignal = 0;
// Keeping the work may not take longer than this after a fault.
constexpr unsigned kFaultKeepSeconds = 3;

void Say(const char* text) {
  for (size_t left = std::strlen(text); left > 0;) {
    const ssize_t put = write(STDERR_FILENO, text, left);
    if (put <= 0) return;
    text += put;
    left -= static_cast<size_t>(put);
  }
}

[[noreturn]] void EndBySignal(int number) {
  struct sigaction action {};
  action.sa_handler = SIG_DFL;
  sigemptyset(&action.sa_mask);
  sigaction(number, &action, nullptr);
  sigset_t set;
  sigemptyset(&set);
  sigaddset(&set, number);
  sigprocmask(SIG_UNBLOCK, &set, nullptr);
  raise(number);
  // A signal the process may not die of (SIGABRT blocked by someone) still ends it.
  _exit(128 + number);
}

void OnFaultKeepTooLong(int) { EndBySignal(faultSignal); }

const char* FaultName(int number) {
  switch (number) {
    case SIGSEGV: return "a segmentation fault (SIGSEGV)";
    case SIGBUS: return "a bus error (SIGBUS)";
    case SIGABRT: return "an abort (SIGABRT)";
  }
  return "a fatal signal";
}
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

void EndProgramAfterFault(int number) {
  // A fault while ending after a fault: no second try.
  if (faultSignal != 0) EndBySignal(number);
  faultSignal = number;
  Say("orbix: crashed on ");
  Say(FaultName(number));
  Say("; the program ends by that signal, after keeping any unsaved editor work\n");
  if (workKeeper) {
    // Not every call of keeping the work is safe in a signal handler: should it hang, the
    // timer ends the process by the fault's own signal; should it fault, the handler is
    // gone (SA_RESETHAND) and the fault takes its course.
    struct sigaction action {};
    action.sa_handler = OnFaultKeepTooLong;
    sigemptyset(&action.sa_mask);
    sigaction(SIGALRM, &action, nullptr);
    alarm(kFaultKeepSeconds);
    workKeeper();
    alarm(0);
  }
  EndBySignal(number);
}
