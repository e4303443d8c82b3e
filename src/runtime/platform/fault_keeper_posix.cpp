#include "runtime/platform/fault_keeper.h"

#include <fcntl.h>
#include <poll.h>
#include <pthread.h>
#include <signal.h>
#include <time.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>

namespace {

// Written once before the thread starts, read by the handler: plain ints of descriptors.
int wakeRead = -1, wakeWrite = -1;
int doneRead = -1, doneWrite = -1;
// Set before the thread starts; a later start gives the keeper another function to run.
std::atomic<void (*)()> keeping{nullptr};

void* Keeper(void*) {
  char byte = 0;
  for (;;) {
    const ssize_t got = read(wakeRead, &byte, 1);
    if (got == 1) break;
    if (got < 0 && errno == EINTR) continue;
    return nullptr;  // the wake end is gone: nothing will ever wake it
  }
  keeping.load()();
  while (write(doneWrite, &byte, 1) < 0 && errno == EINTR) {
  }
  return nullptr;
}

bool MakePipe(int& readEnd, int& writeEnd) {
  int ends[2];
  if (pipe(ends) != 0) return false;
  for (const int end : ends) fcntl(end, F_SETFD, FD_CLOEXEC);
  readEnd = ends[0];
  writeEnd = ends[1];
  return true;
}

long long NowMilliseconds() {
  timespec now{};
  clock_gettime(CLOCK_MONOTONIC, &now);
  return static_cast<long long>(now.tv_sec) * 1000 + now.tv_nsec / 1000000;
}

}  // namespace

bool StartFaultKeeper(void (*keep)()) {
  if (keeping.load() != nullptr) {
    keeping.store(keep);
    return true;
  }
  if (!MakePipe(wakeRead, wakeWrite) || !MakePipe(doneRead, doneWrite)) return false;
  keeping.store(keep);
  // Every signal blocked in the keeper: one sent to the process (kill -SEGV) goes to a
  // thread that can wait for it, never to the one that must do the keeping.
  sigset_t all, before;
  sigfillset(&all);
  pthread_sigmask(SIG_SETMASK, &all, &before);
  pthread_t thread;
  const bool started = pthread_create(&thread, nullptr, Keeper, nullptr) == 0;
  pthread_sigmask(SIG_SETMASK, &before, nullptr);
  if (!started) {
    keeping.store(nullptr);
    return false;
  }
  pthread_detach(thread);
  return true;
}

// write, poll, read and clock_gettime are all safe in a signal handler.
bool KeepAfterFault(unsigned seconds) {
  if (keeping.load() == nullptr) return false;
  const char byte = 1;
  if (write(wakeWrite, &byte, 1) != 1) return false;
  const long long end = NowMilliseconds() + static_cast<long long>(seconds) * 1000;
  for (;;) {
    const long long left = end - NowMilliseconds();
    if (left <= 0) return false;
    pollfd done{doneRead, POLLIN, 0};
    const int ready = poll(&done, 1, static_cast<int>(left));
    if (ready == 1) return true;
    if (ready < 0 && errno != EINTR) return false;
  }
}
