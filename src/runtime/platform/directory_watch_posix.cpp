/*
 * Keeps one inotify descriptor for the process, opened non-blocking on first use, and a map from
 * its watch descriptors to the folders given. TakeFolderChanges drains every queued event and
 * keeps those that carry a file name.
 */
#include "runtime/platform/directory_watch.h"

#include <sys/inotify.h>
#include <unistd.h>

#include <map>

namespace {

struct Watch {
  int fd = -1;
  std::map<int, std::string> folders;  // watch descriptor -> folder
};

Watch& TheWatch() {
  static Watch watch;
  return watch;
}

}  // namespace

bool WatchFolder(const std::string& folder) {
  Watch& w = TheWatch();
  if (w.fd < 0) w.fd = inotify_init1(IN_NONBLOCK | IN_CLOEXEC);
  if (w.fd < 0) return false;
  // Adding a folder again gives back its watch descriptor, so the map entry is overwritten, not
  // doubled.
  const int wd = inotify_add_watch(w.fd, folder.c_str(), IN_CLOSE_WRITE | IN_MOVED_TO);
  if (wd < 0) return false;
  w.folders[wd] = folder;
  return true;
}

std::vector<FolderChange> TakeFolderChanges() {
  Watch& w = TheWatch();
  std::vector<FolderChange> changes;
  if (w.fd < 0) return changes;
  alignas(struct inotify_event) char buffer[8192];
  for (;;) {
    const ssize_t length = read(w.fd, buffer, sizeof buffer);
    // Once the queue is empty the non-blocking read fails with EAGAIN, which ends the draining.
    if (length <= 0) return changes;
    for (ssize_t at = 0; at < length;) {
      const auto* event = reinterpret_cast<const struct inotify_event*>(buffer + at);
      // Each event is its header followed by len bytes of padded name.
      at += static_cast<ssize_t>(sizeof(struct inotify_event) + event->len);
      auto folder = w.folders.find(event->wd);
      // Events without a name (about the folder itself, or an overflow) are skipped.
      if (folder == w.folders.end() || event->len == 0) continue;
      changes.push_back({folder->second, event->name});
    }
  }
}

void StopWatchingFolders() {
  Watch& w = TheWatch();
  // Closing the descriptor ends all its watches at once.
  if (w.fd >= 0) close(w.fd);
  w.fd = -1;
  w.folders.clear();
}
