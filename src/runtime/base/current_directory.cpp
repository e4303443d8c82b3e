#include "runtime/base/text_file.h"
#include "runtime/platform/file_system.h"

// The working directory in the engine's own notation. Should the directory be gone, "."
// keeps every path the engine builds from it relative instead of sending it to the root.
std::string CurrentDirectoryPath() {
  std::string path = CurrentFolder();
  if (path.empty()) path = ".";
  for (char& c : path)
    if (c == '/') c = '\\';
  if (path.back() != '\\') path += '\\';
  return path;
}
