#include "runtime/base/file_watch.h"

#include <algorithm>
#include <map>
#include <mutex>

#include "runtime/base/ascii_case.h"
#include "runtime/base/path_resolve.h"
#include "runtime/platform/directory_watch.h"
#include "runtime/platform/file_system.h"

namespace {

// The file as it was left: the same file (not one renamed over it), the same time, the same size.
bool StampOf(const std::string& path, FileFacts& stamp) {
  stamp = FactsOf(path);
  return stamp.kind != FileKind::kMissing;
}

struct Watcher {
  std::mutex lock;
  bool watching = false;
  std::map<std::string, std::string> files;    // resolved path -> name as watched
  std::map<std::string, FileFacts> ownWrites;  // resolved path -> as this program left it
  std::vector<std::string> changed;            // names as watched
};

// The path a watch is kept under. A folder asked for by two names (one from the working
// directory, one from the root) is one watch to the system, which then tells its changes
// under one of them: every path is kept from the root, so a change finds its file whichever
// way the file was asked for.
std::string WatchedPath(const std::string& resolved) {
  if (resolved.empty() || IsAbsolutePath(resolved)) return resolved;
  const std::string here = CurrentFolder();
  return here.empty() ? resolved : here + "/" + resolved;
}

Watcher& TheWatcher() {
  static Watcher watcher;
  return watcher;
}

// Our own write, as long as the file is still as we left it.
bool IsOwnWrite(Watcher& w, const std::string& path) {
  auto own = w.ownWrites.find(path);
  if (own == w.ownWrites.end()) return false;
  FileFacts now;
  return StampOf(path, now) && now == own->second;
}

// The watched file a change names. Where the file system takes names in any letter case,
// the system tells the name as the disk has it, which need not be the case it was watched in.
std::map<std::string, std::string>::iterator WatchedFile(Watcher& w, const std::string& path) {
  auto file = w.files.find(path);
  if (file != w.files.end() || !kNamesIgnoreCase) return file;
  return std::find_if(w.files.begin(), w.files.end(),
                      [&](const auto& watched) { return EqualIgnoringCase(watched.first, path); });
}

void ReadEvents(Watcher& w) {
  for (const FolderChange& change : TakeFolderChanges()) {
    auto file = WatchedFile(w, change.folder + "/" + change.name);
    if (file == w.files.end() || IsOwnWrite(w, file->first)) continue;
    if (std::find(w.changed.begin(), w.changed.end(), file->second) == w.changed.end())
      w.changed.push_back(file->second);
  }
}

}  // namespace

int WatchFile(const std::string& name) {
  Watcher& w = TheWatcher();
  std::lock_guard<std::mutex> guard(w.lock);
  const std::string path = WatchedPath(ResolvePath(name));
  if (!WatchFolder(FolderOf(path))) return 0;
  w.watching = true;
  w.files[path] = name;
  return 1;
}

std::vector<std::string> TakeChangedFiles() {
  Watcher& w = TheWatcher();
  std::lock_guard<std::mutex> guard(w.lock);
  if (!w.watching) return {};
  ReadEvents(w);
  std::vector<std::string> changed;
  changed.swap(w.changed);
  return changed;
}

void StopWatchingFiles() {
  Watcher& w = TheWatcher();
  std::lock_guard<std::mutex> guard(w.lock);
  StopWatchingFolders();
  w.watching = false;
  w.files.clear();
  w.ownWrites.clear();
  w.changed.clear();
}

void NoteOwnWrite(const std::string& resolvedPath, const std::string& madeAs) {
  Watcher& w = TheWatcher();
  std::lock_guard<std::mutex> guard(w.lock);
  // Only files that are watched matter; others need not be remembered.
  if (!w.watching) return;
  const std::string path = WatchedPath(resolvedPath);
  FileFacts stamp;
  if (StampOf(madeAs.empty() ? path : madeAs, stamp)) w.ownWrites[path] = stamp;
}
