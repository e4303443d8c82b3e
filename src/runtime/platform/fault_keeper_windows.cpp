#include "runtime/platform/fault_keeper.h"

#include <windows.h>

#include <atomic>

namespace {

// Made once before the thread starts, read by the handler.
HANDLE wake = nullptr;
HANDLE done = nullptr;
// Set before the thread starts; a later start gives the keeper another function to run.
std::atomic<void (*)()> keeping{nullptr};

DWORD WINAPI Keeper(LPVOID) {
  if (WaitForSingleObject(wake, INFINITE) != WAIT_OBJECT_0) return 0;
  keeping.load()();
  SetEvent(done);
  return 0;
}

}  // namespace

bool StartFaultKeeper(void (*keep)()) {
  if (keeping.load() != nullptr) {
    keeping.store(keep);
    return true;
  }
  wake = CreateEventW(nullptr, TRUE, FALSE, nullptr);
  done = CreateEventW(nullptr, TRUE, FALSE, nullptr);
  if (!wake || !done) return false;
  keeping.store(keep);
  HANDLE thread = CreateThread(nullptr, 0, Keeper, nullptr, 0, nullptr);
  if (!thread) {
    keeping.store(nullptr);
    return false;
  }
  CloseHandle(thread);
  return true;
}

// The C runtime calls the handler on the thread that faulted; setting an event and waiting
// on one are kernel calls that take no lock of the process.
bool KeepAfterFault(unsigned seconds) {
  if (keeping.load() == nullptr) return false;
  SetEvent(wake);
  return WaitForSingleObject(done, static_cast<DWORD>(seconds) * 1000) == WAIT_OBJECT_0;
}
