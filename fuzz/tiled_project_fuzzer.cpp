// A Tiled project file, as --watch reads it for the folders that hold its maps.
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include "interchange/tiled_level_lookup.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string text(reinterpret_cast<const char*>(data), size);
  const std::vector<std::string> folders = FoldersOfProject(text);
  // Only what the text holds comes out (an escape never decodes longer than it is written),
  // and never more folders, nor longer ones, than a project may name.
  size_t total = 0;
  for (const std::string& folder : folders) {
    if (folder.size() >= kLongestTiledPath) abort();
    total += folder.size();
  }
  if (folders.size() > kMostProjectFolders || total > size) abort();
  return 0;
}
