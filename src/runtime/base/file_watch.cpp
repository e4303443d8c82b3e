#include "runtime/base/file_watch.h"

#include <sys/inotify.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <map>
#include <mutex>

#include "runtime/base/path_resolve.h"

namespace {

struct FileStamp {
  dev_t device = 0;
  ino_t inode = 0;
  int64_t modified = 0;   // nanoseconds
  off_t size = 0;
  bool operator==(const FileStamp&) const = default;
};

bool StampOf(const std::string& path, FileStamp& stamp) {
  struct stat s {};
  if (stat(path.c_str(), &s) != 0) return false;
  stamp = {s.st_dev, s.st_ino, int64_t{s.st_mtim.tv_sec} * 1000000000 + s.st_mtim.tv_nsec,
           s.st_size};
  return true;
}

struct Watcher {
  std::mutex lock;
  int fd = -1;
  std::map<int, std::string> directories;        // watch descriptor -> directory
  std::map<std::string, std::string> files;      // resolved path -> name as watched
  std::map<std::string, FileStamp> ownWrites;    // resolved path -> as this program left it
  std::vector<std::string> changed;              // names as watched
};

Watcher& TheWatcher() {
  static Watcher watcher;
  return watcher;
}

std::string DirectoryOf(const std::string& path) {
  const size_t slash = path.find_last_of('/');
  if (slash == std::string::npos) return ".";
  return slash == 0 ? "/" : path.substr(0, slash);
}

// Our own write, as long as the file is still as we left it.
bool IsOwnWrite(Watcher& w, const std::string& path) {
  auto own = w.ownWrites.find(path);
  if (own == w.ownWrites.end()) return false;
  FileStamp now;
  return StampOf(path, now) && now == own->second;
}

void ReadEvents(Watcher& w) {
  alignas(struct inotify_event) char buffer[8192];
  for (;;) {
    const ssize_t length = read(w.fd, buffer, sizeof buffer);
    if (length <= 0) return;
    for (ssize_t at = 0; at < length;) {
      const auto* event = reinterpret_cast<const struct inotify_event*>(buffer + at);
      at += static_cast<ssize_t>(sizeof(struct inotify_event) + event->len);
      auto directory = w.directories.find(event->wd);
      if (directory == w.directories.end() || event->len == 0) continue;
      const std::string path = directory->second + "/" + event->name;
      auto file = w.files.find(path);
      if (file == w.files.end() || IsOwnWrite(w, path)) continue;
      if (std::find(w.changed.begin(), w.changed.end(), file->second) == w.changed.end())
        w.changed.push_back(file->second);
    }
  }
}

}  // namespace

int WatchFile(const std::string& name) {
  Watcher& w = TheWatcher();
  std::lock_guard<std::mutex> guard(w.lock);
  if (w.fd < 0) w.fd = inotify_init1(IN_NONBLOCK | IN_CLOEXEC);
  if (w.fd < 0) return 0;
  const std::string path = ResolvePath(name);
  const std::string directory = DirectoryOf(path);
  const int wd = inotify_add_watch(w.fd, directory.c_str(), IN_CLOSE_WRITE | IN_MOVED_TO);
  if (wd < 0) return 0;
  w.directories[wd] = directory;
  w.files[path] = name;
  return 1;
}

std::vector<std::string> TakeChangedFiles() {
  Watcher& w = TheWatcher();
  std::lock_guard<std::mutex> guard(w.lock);
  if (w.fd < 0) return {};
  ReadEvents(w);
  std::vector<std::string> changed;
  changed.swap(w.changed);
  return changed;
}

void StopWatchingFiles() {
  Watcher& w = TheWatcher();
  std::lock_guard<std::mutex> guard(w.lock);
  if (w.fd >= 0) close(w.fd);
  w.fd = -1;
  w.directories.clear();
  w.files.clear();
  w.ownWrites.clear();
  w.changed.clear();
}

void NoteOwnWrite(const std::string& resolvedPath) {
  Watcher& w = TheWatcher();
  std::lock_guard<std::mutex> guard(w.lock);
  // Only files that are watched matter; others need not be remembered.
  if (w.fd < 0) return;
  FileStamp stamp;
  if (StampOf(resolvedPath, stamp)) w.ownWrites[resolvedPath] = stamp;
}
