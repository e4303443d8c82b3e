#pragma once
// The system's notices of files written in or moved into watched folders: inotify on
// Linux, ReadDirectoryChangesW on Windows. One watch for the process; the file layer above
// (runtime/base/file_watch.h) decides which of the names matter. Not thread-safe: its one
// caller holds its own lock.
#include <string>
#include <vector>

struct FolderChange {
  std::string folder;  // as it was given to WatchFolder
  std::string name;    // the file's name in it
};

// Watches the folder for files written and closed, or moved in, from now on. False when the
// system cannot watch it. Watching a folder twice is watching it once.
bool WatchFolder(const std::string& folder);
// The changes since the last call, in the order they came; never waits.
std::vector<FolderChange> TakeFolderChanges();
// Stops every watch.
void StopWatchingFolders();
