/*
 * Answers the file system questions with POSIX calls, and reports each failure as errno. Paths go
 * to the calls as they are, since narrow strings are already the system's encoding here. Facts
 * come from stat or lstat through FactsFromStat, and a failed call gives a default FileFacts whose
 * kind is kMissing. DiskHolding builds on FolderOf, RealPath and stat's device numbers.
 */
#include "runtime/platform/file_system.h"

#include <dirent.h>
#include <fcntl.h>
#include <limits.h>
#include <stdlib.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "runtime/platform/stat_facts_posix.h"

std::filesystem::path FilesystemPath(const std::string& path) {
  return std::filesystem::path(path);
}

const char kFolderSeparators[] = "/";
const bool kNamesIgnoreCase = false;

FileFacts FactsOf(const std::string& path) {
  struct stat info;
  return stat(path.c_str(), &info) == 0 ? FactsFromStat(info) : FileFacts{};
}

FileFacts FactsOfItself(const std::string& path) {
  struct stat info;
  return lstat(path.c_str(), &info) == 0 ? FactsFromStat(info) : FileFacts{};
}

bool ListFolder(const std::string& folder, std::vector<std::string>& names) {
  // An empty folder name means the working directory.
  DIR* dir = opendir(folder.empty() ? "." : folder.c_str());
  if (!dir) return false;
  while (dirent* entry = readdir(dir)) {
    const std::string_view name = entry->d_name;
    if (name != "." && name != "..") names.emplace_back(name);
  }
  closedir(dir);
  return true;
}

std::string RealPath(const std::string& path) {
  char real[PATH_MAX];
  // realpath writes into a PATH_MAX buffer and returns null when the path is missing or cannot be
  // resolved, which gives an empty string.
  return realpath(path.empty() ? "." : path.c_str(), real) ? std::string(real) : std::string();
}

std::string LinkText(const std::string& path) {
  char to[PATH_MAX];
  // One byte is held back. readlink writes no terminator, so the returned length bounds the
  // string, and -1 or 0 gives an empty string.
  const ssize_t length = readlink(path.c_str(), to, sizeof to - 1);
  return length > 0 ? std::string(to, static_cast<size_t>(length)) : std::string();
}

bool IsAbsolutePath(const std::string& path) { return !path.empty() && path[0] == '/'; }

int MakeFolder(const std::string& path) { return mkdir(path.c_str(), 0777) == 0 ? 0 : errno; }

int WriteAccess(const std::string& path) {
  // Making files in a folder needs search permission as well as write permission.
  const int mode = FactsOf(path).kind == FileKind::kFolder ? W_OK | X_OK : W_OK;
  // AT_EACCESS checks with the effective user and group, not the real ones.
  return faccessat(AT_FDCWD, path.c_str(), mode, AT_EACCESS) == 0 ? 0 : errno;
}

bool OwnedByAnotherUser(const std::string& path) {
  struct stat info;
  return stat(path.c_str(), &info) == 0 && info.st_uid != geteuid();
}

std::string DiskHolding(const std::string& path) {
  std::string folder = FolderOf(path);
  std::string at = RealPath(folder);
  // Climbs past folders that do not exist yet: for "/mnt/x/new/file", "/mnt/x/new" fails to
  // resolve and "/mnt/x" is tried next.
  while (at.empty()) {
    if (folder == "/" || folder == ".") return folder;
    folder = FolderOf(folder);
    at = RealPath(folder);
  }
  struct stat here;
  if (stat(at.c_str(), &here) != 0) return at;
  // Walks up while the parent is on the same device, so the walk stops at the mount point.
  while (at != "/") {
    const std::string up = FolderOf(at);
    struct stat above;
    if (stat(up.c_str(), &above) != 0 || above.st_dev != here.st_dev) break;
    at = up;
  }
  return at;
}

std::string CurrentFolder() {
  std::string path;
  // With a null buffer and size 0, getcwd allocates a buffer of the needed size, which is freed
  // here.
  if (char* cwd = getcwd(nullptr, 0)) {
    path = cwd;
    free(cwd);
  }
  return path;
}

int EnterFolder(const std::string& path) { return chdir(path.c_str()) == 0 ? 0 : errno; }

std::string ErrorText(int number) { return std::strerror(number); }
