#include "runtime/platform/directory_watch.h"

// Nothing outside the page changes its files: there is nothing to watch.
bool WatchFolder(const std::string&) { return false; }
std::vector<FolderChange> TakeFolderChanges() { return {}; }
void StopWatchingFolders() {}
