#pragma once
// Paths written for Windows ("\" separators, any letter case) resolved on this file system.
#include <string>

// "\" becomes "/"; when the path does not exist as written, each component is looked up
// without regard to case (an exact match first). Components that cannot be found are kept
// as written, so a new file is created under its name as written in the resolved directory.
std::string ResolvePath(const std::string& path);
