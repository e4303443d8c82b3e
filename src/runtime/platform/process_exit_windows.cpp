#include "runtime/platform/process_exit.h"

#include <windows.h>

#include <csignal>
#include <cstdlib>
#include <cstring>

// Windows has no SIGBUS: a bad memory access is SIGSEGV to the C runtime.
const int kFaultSignals[] = {SIGSEGV, SIGABRT};
const int kFaultSignalCount = 2;

void SayOnStandardError(const char* text) {
  DWORD ignored = 0;
  WriteFile(GetStdHandle(STD_ERROR_HANDLE), text, static_cast<DWORD>(std::strlen(text)), &ignored,
            nullptr);
}

void ExitAtOnce(int code) { std::_Exit(code); }

// The C runtime's default action for a fault signal ends the process with exit code 3.
void EndBySignal(int number) {
  std::signal(number, SIG_DFL);
  std::raise(number);
  std::_Exit(128 + number);
}

const char* FaultName(int number) {
  switch (number) {
    case SIGSEGV: return "a segmentation fault (SIGSEGV)";
    case SIGABRT: return "an abort (SIGABRT)";
  }
  return "a fatal signal";
}
