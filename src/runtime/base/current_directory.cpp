#include <unistd.h>

#include <cstdlib>

#include "runtime/base/text_file.h"

// The working directory in the engine's own notation. Should the directory be gone, "."
// keeps every path the engine builds from it relative instead of sending it to the root.
std::string CurrentDirectoryPath() {
  std::string path = ".";
  if (char* cwd = getcwd(nullptr, 0)) {
    path = cwd;
    std::free(cwd);
  }
  for (char& c : path)
    if (c == '/') c = '\\';
  if (path.back() != '\\') path += '\\';
  return path;
}
