/*
 * Resolves the name, trims trailing slashes and, unless the folder already exists, walks its
 * prefixes from the top, making each missing one after checking the write confinement. IsFolder
 * reports both whether a path exists and whether it is a folder, so a file in the way is told
 * apart from a missing folder.
 */
#include "runtime/base/folder_make.h"

#include <cerrno>

#include "runtime/base/path_resolve.h"
#include "runtime/base/write_confinement.h"
#include "runtime/platform/file_system.h"

namespace {

bool IsFolder(const std::string& path, bool* exists) {
  const FileKind kind = FactsOf(path).kind;
  *exists = kind != FileKind::kMissing;
  return kind == FileKind::kFolder;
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
    // Searching from index 1 skips a leading root slash: for "/a/b" the prefixes are "/a" and
    // then, with end at npos, the whole "/a/b".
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
      const int failure = MakeFolder(folder);
      // EEXIST counts as success, since the folder is then there as asked.
      if (failure != 0 && failure != EEXIST) {
        *why = ErrorText(failure);
        return false;
      }
      if (made) *made = true;
    }
    // A prefix that already was a folder is simply passed over; the loop ends after the full path.
    if (end == std::string::npos) return true;
  }
}
