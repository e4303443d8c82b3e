/*
 * Splits a path at its last separator, as kFolderSeparators gives it for the platform, into its
 * folder and its name.
 */
#include "runtime/platform/file_system.h"

std::string FolderOf(const std::string& path) {
  const size_t slash = path.find_last_of(kFolderSeparators);
  if (slash == std::string::npos) return ".";
  // A path such as "/x" keeps the root as its folder instead of an empty one.
  if (slash == 0) return "/";
  return path.substr(0, slash);
}

std::string NameOf(const std::string& path) {
  const size_t slash = path.find_last_of(kFolderSeparators);
  return slash == std::string::npos ? path : path.substr(slash + 1);
}
