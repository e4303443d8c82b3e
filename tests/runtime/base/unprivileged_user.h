#pragma once
// Parts of a test run as a user who is not root, the way a level designer runs the program:
// file permissions bind such a user, while root may write anything. The tests run as root
// in CI, so the part runs in a child process that gives up root first.
#include <grp.h>
#include <sys/types.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <functional>
#include <string>

// The "nobody" user of Debian.
inline constexpr uid_t kUnprivilegedId = 65534;

inline bool RunningAsRoot() { return geteuid() == 0; }

// Makes the path and everything under it belong to the user the child runs as.
inline void GiveToUnprivilegedUser(const std::string& path) {
  if (!RunningAsRoot()) return;
  if (chown(path.c_str(), kUnprivilegedId, kUnprivilegedId) != 0) return;
  std::error_code ignored;
  if (!std::filesystem::is_directory(path, ignored)) return;
  for (const auto& entry : std::filesystem::recursive_directory_iterator(path, ignored)) {
    if (chown(entry.path().c_str(), kUnprivilegedId, kUnprivilegedId) != 0) return;
  }
}

// Runs body in a child process as user and group 65534 without other groups (when this
// process is root; otherwise as the user it is) and returns body's result, 0 to 254;
// 255 when root could not be given up, -1 when the child did not end normally.
inline int RunAsUnprivilegedUser(const std::function<int()>& body) {
  std::fflush(nullptr);
  pid_t child = fork();
  if (child == 0) {
    if (RunningAsRoot() &&
        (setgroups(0, nullptr) != 0 ||
         setresgid(kUnprivilegedId, kUnprivilegedId, kUnprivilegedId) != 0 ||
         setresuid(kUnprivilegedId, kUnprivilegedId, kUnprivilegedId) != 0)) {
      _exit(255);
    }
    int result = body();
    std::fflush(nullptr);
    _exit(result);
  }
  int status = 0;
  if (child < 0 || waitpid(child, &status, 0) != child || !WIFEXITED(status)) return -1;
  return WEXITSTATUS(status);
}
