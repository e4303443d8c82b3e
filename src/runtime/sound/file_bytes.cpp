#include "runtime/sound/file_bytes.h"

#include <cerrno>
#include <cstdio>

#include "runtime/base/path_resolve.h"
#include "runtime/base/whole_file.h"

namespace {

// No sound or module a game plays comes near this; a larger file is no sound of its own.
constexpr std::uint64_t kLargestFile = std::uint64_t{1} << 30;

}  // namespace

std::optional<std::vector<uint8_t>> ReadFileBytes(const std::string& fileName) {
  const std::string path = ResolvePath(fileName);
  std::vector<uint8_t> bytes;
  std::string reason;
  if (ReadWholeFile(path, kLargestFile, bytes, reason)) return bytes;
  // A sound the data set does not have is no news.
  if (errno != ENOENT && errno != ENOTDIR)
    std::fprintf(stderr, "orbix: not loading %s: %s\n", path.c_str(), reason.c_str());
  return std::nullopt;
}
