#include "runtime/sound/file_bytes.h"

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <new>
#include <system_error>

#include "runtime/base/path_resolve.h"

namespace {

// No sound or module a game plays comes near this; a larger file is no sound of its own.
constexpr uintmax_t kLargestFile = uintmax_t{1} << 30;

}  // namespace

std::optional<std::vector<uint8_t>> ReadFileBytes(const std::string& fileName) {
  const std::filesystem::path path = ResolvePath(fileName);
  std::error_code error;
  if (!std::filesystem::is_regular_file(path, error)) return std::nullopt;
  const auto size = std::filesystem::file_size(path, error);
  if (error) return std::nullopt;
  if (size > kLargestFile) {
    std::fprintf(stderr, "orbix: not loading %s: it is larger than 1 GiB\n", path.c_str());
    return std::nullopt;
  }
  try {
    std::ifstream in(path, std::ios::binary);
    std::vector<uint8_t> bytes(size);
    if (!in.read(reinterpret_cast<char*>(bytes.data()), static_cast<std::streamsize>(size)))
      return std::nullopt;
    return bytes;
  } catch (const std::bad_alloc&) {
    std::fprintf(stderr, "orbix: not loading %s: there is not enough memory for it\n", path.c_str());
    return std::nullopt;
  }
}
