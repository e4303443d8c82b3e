/*
 * The POSIX side of a process's last moves: faults come as SIGSEGV, SIGBUS or SIGABRT, text goes
 * to descriptor 2 by write(), and each ending skips stdio, exit handlers and destructors.
 */
#include "runtime/platform/process_exit.h"

#include <signal.h>
#include <unistd.h>

#include <cstring>

const int kFaultSignals[] = {SIGSEGV, SIGBUS, SIGABRT};
const int kFaultSignalCount = 3;

void SayOnStandardError(const char* text) {
  // Loops because write() may take only part of the text; an error or a zero-byte write gives up.
  for (size_t left = std::strlen(text); left > 0;) {
    const ssize_t put = write(STDERR_FILENO, text, left);
    if (put <= 0) return;
    text += put;
    left -= static_cast<size_t>(put);
  }
}

void ExitAtOnce(int code) { _exit(code); }

void EndBySignal(int number) {
  struct sigaction action {};
  action.sa_handler = SIG_DFL;
  sigemptyset(&action.sa_mask);
  sigaction(number, &action, nullptr);
  sigset_t set;
  sigemptyset(&set);
  sigaddset(&set, number);
  // The signal may still be blocked, as inside its own handler, and raise() would then only leave
  // it pending.
  sigprocmask(SIG_UNBLOCK, &set, nullptr);
  raise(number);
  // A signal the process may not die of (SIGABRT blocked by someone) still ends it.
  _exit(128 + number);
}

const char* FaultName(int number) {
  switch (number) {
    case SIGSEGV: return "a segmentation fault (SIGSEGV)";
    case SIGBUS: return "a bus error (SIGBUS)";
    case SIGABRT: return "an abort (SIGABRT)";
  }
  return "a fatal signal";
}
