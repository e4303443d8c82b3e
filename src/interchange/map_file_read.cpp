/*
 * Reads a map, tileset or template file through the shared whole-file reader.
 */
#include "interchange/map_file_read.h"

#include "runtime/base/path_resolve.h"
#include "runtime/base/whole_file.h"

bool ReadMapFile(const std::string& path, std::string& text, std::string& why) {
  // Resolves the path, then reads it with a 256-mebibyte limit.
  return ReadWholeFile(ResolvePath(path), 256 * kMebibyte, text, why);
}
