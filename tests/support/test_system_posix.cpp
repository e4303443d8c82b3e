/*
 * POSIX side of the test system calls, built on libc, dlopen and the process calls fork and
 * waitpid. LimitFileSize stores the old limit and SIGXFSZ handler in file-scope state, and
 * LiftFileSizeLimit restores them, so the two are used as a pair. The fork-based helpers flush
 * stdio first and end children with _exit. Each helper reports failure as false, 0, -1 or an empty
 * string.
 */
#include "support/test_system.h"

#include <dlfcn.h>
#include <fcntl.h>
#include <grp.h>
#include <sys/mount.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/types.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <vector>

namespace {

// The "nobody" user of Debian.
constexpr uid_t kUnprivilegedId = 65534;

// Filled by LimitFileSize and put back by LiftFileSizeLimit.
rlimit savedFileSize;
void (*savedFileSizeHandler)(int) = SIG_DFL;

}  // namespace

const char kSettingsHomeVariable[] = "XDG_CONFIG_HOME";
const char kDataHomeVariable[] = "XDG_DATA_HOME";

void SetVariable(const std::string& name, const std::string& value) {
  setenv(name.c_str(), value.c_str(), 1);
}
void UnsetVariable(const std::string& name) { unsetenv(name.c_str()); }

// mkdtemp replaces the trailing XXXXXX in place, which the writable data() of a std::string
// allows.
std::string MakeScratchFolder(const std::string& prefix) {
  std::string pattern = (std::filesystem::temp_directory_path() / (prefix + "-XXXXXX")).string();
  return mkdtemp(pattern.data()) ? pattern : std::string();
}

bool MakeFifo(const std::string& path) { return mkfifo(path.c_str(), 0600) == 0; }
bool MakeLink(const std::string& target, const std::string& link) {
  return symlink(target.c_str(), link.c_str()) == 0;
}
bool SetFileMode(const std::string& path, unsigned mode) { return chmod(path.c_str(), mode) == 0; }

bool LimitFileSize(std::uint64_t bytes) {
  if (getrlimit(RLIMIT_FSIZE, &savedFileSize) != 0) return false;
  // The write past the limit fails, rather than ending the process.
  savedFileSizeHandler = std::signal(SIGXFSZ, SIG_IGN);
  // Only the soft limit is lowered and the hard limit is kept, so the old limit can be restored
  // later.
  rlimit small = savedFileSize;
  small.rlim_cur = bytes;
  return setrlimit(RLIMIT_FSIZE, &small) == 0;
}
void LiftFileSizeLimit() {
  setrlimit(RLIMIT_FSIZE, &savedFileSize);
  std::signal(SIGXFSZ, savedFileSizeHandler);
}

bool MountSmallDisk(const std::string& folder, unsigned kibibytes) {
  const std::string options = "size=" + std::to_string(kibibytes) + "k";
  // Needs the right to mount; without it mount fails and the answer is false.
  return mount("tmpfs", folder.c_str(), "tmpfs", 0, options.c_str()) == 0;
}
void UnmountDisk(const std::string& folder) { umount(folder.c_str()); }

bool RunningAsRoot() { return geteuid() == 0; }

void GiveToUnprivilegedUser(const std::string& path) {
  if (!RunningAsRoot()) return;
  // Stops at the first chown that fails and leaves the rest of the tree unchanged.
  if (chown(path.c_str(), kUnprivilegedId, kUnprivilegedId) != 0) return;
  std::error_code ignored;
  if (!std::filesystem::is_directory(path, ignored)) return;
  for (const auto& entry : std::filesystem::recursive_directory_iterator(path, ignored)) {
    if (chown(entry.path().c_str(), kUnprivilegedId, kUnprivilegedId) != 0) return;
  }
}

int RunAsUnprivilegedUser(const std::function<int()>& body) {
  // Flushes before fork so that output still buffered is not written twice, once by each process.
  std::fflush(nullptr);
  pid_t child = fork();
  if (child == 0) {
    // Supplementary groups and the group IDs must be dropped before the user ID, because after
    // setresuid a non-root process may no longer change them.
    if (RunningAsRoot() && (setgroups(0, nullptr) != 0 ||
                            setresgid(kUnprivilegedId, kUnprivilegedId, kUnprivilegedId) != 0 ||
                            setresuid(kUnprivilegedId, kUnprivilegedId, kUnprivilegedId) != 0)) {
      // _exit skips atexit handlers and stdio flushing, so the child does not run the test
      // framework's shutdown.
      _exit(255);
    }
    int result = body();
    std::fflush(nullptr);
    // Only the low 8 bits of the exit status reach the parent, which is why body's result is meant
    // to stay within 0 to 254.
    _exit(result);
  }
  int status = 0;
  // A failed fork, a failed wait or an end by signal all give -1.
  if (child < 0 || waitpid(child, &status, 0) != child || !WIFEXITED(status)) return -1;
  return WEXITSTATUS(status);
}

int RunInProcessesAtOnce(int count, const std::function<int()>& body) {
  std::fflush(nullptr);
  std::vector<pid_t> children;
  for (int i = 0; i < count; ++i) {
    const pid_t child = fork();
    // Each child leaves at once through _exit, so only the parent goes on forking, and the count
    // is the number of children.
    if (child == 0) _exit(body());
    children.push_back(child);
  }
  int succeeded = 0;
  for (pid_t child : children) {
    int status = 0;
    // A child whose fork failed, with pid -1, counts as not succeeded.
    if (child > 0 && waitpid(child, &status, 0) == child && WIFEXITED(status) &&
        WEXITSTATUS(status) == 0)
      ++succeeded;
  }
  return succeeded;
}

// SIGALRM's default action ends the process, and a later call replaces the earlier timer.
void EndTestProcessAfter(unsigned seconds) { alarm(seconds); }

void* OpenVorbisEncoderLibrary() { return dlopen("libvorbisenc.so.2", RTLD_NOW | RTLD_LOCAL); }
void* LibraryFunction(void* library, const char* name) { return dlsym(library, name); }
void CloseLibrary(void* library) { dlclose(library); }

unsigned FileMode(const std::string& path) {
  struct stat info {};
  if (stat(path.c_str(), &info) != 0) return 0;
  // Keeps the permission bits together with the setuid, setgid and sticky bits, and drops the file
  // type bits.
  return info.st_mode & 07777;
}

bool SetModifiedTime(const std::string& path, std::int64_t seconds) {
  // The same time is used for both last access and last modification.
  const timespec times[2] = {{static_cast<time_t>(seconds), 0}, {static_cast<time_t>(seconds), 0}};
  return utimensat(AT_FDCWD, path.c_str(), times, 0) == 0;
}
