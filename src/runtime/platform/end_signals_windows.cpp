#include "runtime/platform/end_signals.h"

#include <windows.h>

#include <atomic>
#include <chrono>
#include <thread>

namespace {

// As on Linux: generous for an orderly end, short enough that a shutdown never waits for us.
constexpr unsigned kGraceSeconds = 2;

std::atomic<int> signalled{0};
std::atomic<bool> graceStarted{false};

void WriteError(const char* text, DWORD length) {
  DWORD ignored = 0;
  WriteFile(GetStdHandle(STD_ERROR_HANDLE), text, length, &ignored, nullptr);
}

// A thread of its own keeps the time, as the alarm does on Linux; started once.
void StartGrace() {
  if (graceStarted.exchange(true)) return;
  std::thread([] {
    std::this_thread::sleep_for(std::chrono::seconds(kGraceSeconds));
    static const char message[] =
        "orbix: the program did not end in time after the request; ended at once\n";
    WriteError(message, sizeof message - 1);
    // At once, as _exit: no library's exit code runs, which may be what hangs.
    TerminateProcess(GetCurrentProcess(), 1);
  }).detach();
}

// Windows calls this on a thread of its own. Ctrl+C and Ctrl+Break are handled by noting
// them. The console closing, a logoff and a shutdown end the process as soon as this
// returns, so it waits here for the orderly end (which never returns to it) within the
// grace time.
BOOL WINAPI OnConsoleEvent(DWORD event) {
  switch (event) {
    case CTRL_C_EVENT:
    case CTRL_BREAK_EVENT:
      if (!signalled.exchange(1)) StartGrace();
      return TRUE;
    case CTRL_CLOSE_EVENT:
    case CTRL_LOGOFF_EVENT:
    case CTRL_SHUTDOWN_EVENT:
      if (!signalled.exchange(1)) StartGrace();
      Sleep((kGraceSeconds + 1) * 1000);
      return TRUE;
  }
  return FALSE;
}

}  // namespace

void CatchEndSignals() { SetConsoleCtrlHandler(OnConsoleEvent, TRUE); }

// Writing to a pipe whose reader went away fails on Windows without any signal.
void IgnoreBrokenPipes() {}

void StartEndGraceTime() { StartGrace(); }

int EndSignalled() { return signalled ? 1 : 0; }
