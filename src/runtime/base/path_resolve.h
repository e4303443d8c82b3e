#pragma once
// Paths written for Windows ("\" separators, any letter case) resolved on this file system.
// Every file and directory operation of the runtime takes its path through here.
#include <string>

// "\" becomes "/" and a run of separators counts as one; when the path does not exist as
// written, each component is looked up without regard to case (an exact match first).
// Components that cannot be found are kept as written, so a new file is created under its
// name as written in the resolved directory.
// Where several entries differ only in case, the first in byte order is taken.
std::string ResolvePath(const std::string& path);
