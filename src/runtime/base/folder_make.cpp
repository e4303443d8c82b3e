#include "runtime/base/folder_make.h"

#include <sys/stat.h>

#include <cerrno>
#include <cstring>

#include "runtime/base/path_resolve.h"
#include "runtime/base/write_confinement.h"

namespace {

bool IsFolder(const std::string& path, bool* exists) {
  struct stat info;
  *exists = stat(path.c_str(), &info) == 0;
  return *exists && S_ISDIR(info.st_mode);
}

}  // namespace

bool MakeFolders(const std::string& name, std::string* why, bool* made) {
  if (made) *made = false;
  std::string path = ResolvePath(name);
  while (path.size() > 1 && path.back() == '/') path.pop_back();
  bool exists = false;
  if (IsFolder(path, &exists)) return true;
  // Each folder from the top down: the first missing one is made where its parent is.
  for (size_t end = path.find('/', 1);; end = path.find('/', end + 1)) {
    const std::string folder = path.substr(0, end);
    if (!IsFolder(folder, &exists)) {
      if (exists) {
        *why = folder + " is not a folder";
        return false;
      }
      if (!MayWriteFile(folder)) {
        *why = WriteRefusal(WriteConfinementRoot(), folder);
        return false;
      }
      if (mkdir(folder.c_str(), 0777) != 0 && errno != EEXIST) {
        *why = std::strerror(errno);
        return false;
      }
      if (made) *made = true;
    }
    if (end == std::string::npos) return true;
  }
}
