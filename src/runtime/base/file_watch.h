#pragma once
// Files that others change while the program runs: one written and closed in place, or one
// renamed over (as most editors save). The directories are watched (directory_watch.h), so a file
// replaced by a rename stays watched. Nothing here reads a file. Names may use "\" and any
// letter case; see path_resolve.h.
#include <string>
#include <vector>

// Starts watching the file (and its directory). 1 when it is watched, 0 when its directory
// cannot be watched.
int WatchFile(const std::string& name);
// The watched files changed since the last call, by the names they were watched under, each
// once, in the order of their first change. Files this program wrote itself (through its
// text files) are left out, unless someone changed them again after it.
std::vector<std::string> TakeChangedFiles();
void StopWatchingFiles();

// Told by the text files after each file they put in place, so its own writes are not
// reported as changes. `madeAs`, when given, is the new file before it is renamed into
// place: told before the rename, the watch knows the file as its own even when the main
// loop looks at the folder before the writer's thread can tell it after the rename.
void NoteOwnWrite(const std::string& resolvedPath, const std::string& madeAs = "");
