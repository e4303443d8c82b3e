/*
 * Starts the child with posix_spawn, closing every descriptor from 3 up in it so that only the
 * standard streams pass over, and asks after its end without waiting.
 */
#include "runtime/platform/child_process.h"

#include <spawn.h>
#include <sys/wait.h>
#include <cerrno>

#include <unistd.h>

extern char** environ;

int ChildProcess::Start(const std::vector<std::string>& words) {
  if (words.empty()) return EINVAL;
  // posix_spawn takes non-const char* arguments, so the words are copied into buffers it may use
  // while it runs.
  std::vector<std::string> copies = words;
  std::vector<char*> argv;
  for (std::string& w : copies) argv.push_back(w.data());
  argv.push_back(nullptr);
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addclosefrom_np(&actions, 3);
  pid_t child = -1;
  const int failed = posix_spawn(&child, copies[0].c_str(), &actions, nullptr, argv.data(),
                                 environ);
  posix_spawn_file_actions_destroy(&actions);
  if (failed != 0) return failed;
  id_ = child;
  return 0;
}

int ChildProcess::TakeExitCode() {
  if (id_ < 0) return -1;
  int status = 0;
  const pid_t done = waitpid(static_cast<pid_t>(id_), &status, WNOHANG);
  if (done == 0) return -1;
  // A waitpid error (-1) also gives 2 here, and the child is forgotten either way.
  const int code = done == id_ && WIFEXITED(status) ? WEXITSTATUS(status) : 2;
  id_ = -1;
  return code;
}
