#include "runtime/platform/child_process.h"

#include <cerrno>

// A page runs no other program.
int ChildProcess::Start(const std::vector<std::string>& words) {
  return words.empty() ? EINVAL : ENOSYS;
}

int ChildProcess::TakeExitCode() { return -1; }
