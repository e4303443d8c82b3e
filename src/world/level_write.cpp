/*
 * Decides whether a tool may write a world at a path. The general write confinement is checked
 * first, then the level extension. Only for paths in the current data directory is the file's
 * folder also checked: it must be the levels' folder or the development folder, and not the
 * descriptors' folder. Folders are compared as real paths, so links and relative names are
 * resolved before LiesInFolder's prefix test.
 */
#include "world/level_write.h"

#include <cctype>

#include "config/data_set_root.h"
#include "runtime/base/path_resolve.h"
#include "runtime/base/write_confinement.h"
#include "runtime/platform/file_system.h"
#include "state/engine_state.h"

namespace {

// Lowercases byte by byte, so an extension given in any case matches.
std::string ExtensionLower(std::string text) {
  for (char& c : text) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return text;
}

// True for the folder itself or anything below it; the '/' check keeps "/a/bc" from counting as
// inside "/a/b". An empty side, such as a path that does not resolve, is never inside anything.
bool LiesInFolder(const std::string& folder, const std::string& real) {
  if (folder.empty() || real.empty()) return false;
  if (folder == "/" || real == folder) return true;
  return real.size() > folder.size() && real.compare(0, folder.size(), folder) == 0 &&
         real[folder.size()] == '/';
}

// The real path of the file's folder, or of the nearest part of it that exists.
std::string RealFolder(const std::string& path) {
  std::string folder = FolderOf(path);
  // Climbs at most 256 levels, so a file whose folders do not exist yet is judged by its nearest
  // existing ancestor; it stops at the top, where FolderOf returns its own input.
  for (int step = 0; step < 256; ++step) {
    const std::string real = RealPath(folder);
    if (!real.empty()) return real;
    const std::string above = FolderOf(folder);
    if (above == folder) break;
    folder = above;
  }
  return "";
}

// A folder of the data set as its maker knows it.
std::string DataSetFolderShown(const std::string& folder, const std::string& data) {
  // Shown relative to the data directory: data "/d" and folder "/d/levels" give "levels".
  if (folder == data) return ".";
  // With data "/", cutting off size + 1 characters would drop the name's first letter, so the full
  // path is shown instead.
  return LiesInFolder(data, folder) && data != "/" ? folder.substr(data.size() + 1) : folder;
}

}  // namespace

std::string LevelWriteRefusal(const std::string& path) {
  std::string reason = WriteRefusal(WriteConfinementRoot(), path);
  if (!reason.empty()) return reason;
  const std::string extension = engine.config.levelFileExtension.empty()
                                    ? kDataFileExtension
                                    : engine.config.levelFileExtension;
  const std::string name = NameOf(path);
  // The name must be longer than the extension, so a name made only of the extension is refused.
  if (name.size() <= extension.size() ||
      ExtensionLower(name.substr(name.size() - extension.size())) != ExtensionLower(extension))
    return "it is no level file (their names end in " + extension + ")";
  const std::string data = RealPath(".");
  const std::string folder = RealFolder(path);
  // Outside the data directory, passing the confinement and extension checks is enough.
  if (!LiesInFolder(data, folder)) return {};
  // The levels' folder is the folder of level 0's file; when it does not resolve, the whole data
  // directory stands in for it below.
  const std::string levels = RealFolder(ResolvePath(engine.config.gameBasePath + "0" + extension));
  const std::string descriptors = engine.config.descriptorPath.empty()
                                      ? std::string()
                                      : RealPath(ResolvePath(engine.config.descriptorPath));
  const std::string development = engine.config.developePath.empty()
                                      ? std::string()
                                      : RealPath(ResolvePath(engine.config.developePath));
  const bool levelFolder = LiesInFolder(levels.empty() ? data : levels, folder) ||
                           LiesInFolder(development, folder);
  // The descriptors' folder is refused even when it lies inside a level folder.
  if (!levelFolder || LiesInFolder(descriptors, folder))
    return "it is no level file of the data set: those are kept in " +
           DataSetFolderShown(levels.empty() ? data : levels, data) +
           (development.empty() ? std::string() : " and " + DataSetFolderShown(development, data));
  return {};
}
