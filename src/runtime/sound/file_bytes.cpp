#include "runtime/sound/file_bytes.h"

#include <fstream>
#include <system_error>
#include <filesystem>

#include "runtime/base/path_resolve.h"

std::optional<std::vector<uint8_t>> ReadFileBytes(const std::string& fileName) {
  const std::filesystem::path path = ResolvePath(fileName);
  std::error_code error;
  if (!std::filesystem::is_regular_file(path, error)) return std::nullopt;
  const auto size = std::filesystem::file_size(path, error);
  if (error) return std::nullopt;
  std::ifstream in(path, std::ios::binary);
  std::vector<uint8_t> bytes(size);
  if (!in.read(reinterpret_cast<char*>(bytes.data()), static_cast<std::streamsize>(size)))
    return std::nullopt;
  return bytes;
}
