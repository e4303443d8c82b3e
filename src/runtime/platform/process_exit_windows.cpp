#include "runtime/platform/process_exit.h"

#include <windows.h>

#include <atomic>
#include <chrono>
#include <csignal>
#include <cstdlib>
#include <cstring>
#include <thread>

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

// No alarm on Windows: a thread of its own watches the time.
void RunWithin(unsigned seconds, int number, void (*keep)()) {
  static std::atomic<bool> done{false};
  done = false;
  std::thread watchdog([seconds, number] {
    const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(seconds);
    while (!done && std::chrono::steady_clock::now() < end)
      std::this_thread::sleep_for(std::chrono::milliseconds(20));
    if (!done) EndBySignal(number);
  });
  keep();
  done = true;
  watchdog.join();
}
