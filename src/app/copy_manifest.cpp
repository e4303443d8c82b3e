#include "app/copy_manifest.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <sstream>
#include <string_view>

#include "runtime/base/fnv_digest.h"

namespace fs = std::filesystem;

// The digest with the size tells an edited file from the one we copied; nobody forges a level
// to look unchanged.
std::optional<FileFingerprint> FingerprintFile(const fs::path& file) {
  std::ifstream in(file, std::ios::binary);
  if (!in) return std::nullopt;
  FileFingerprint print{0, 0};
  FnvDigest digest;
  char buffer[1 << 16];
  while (in.read(buffer, sizeof buffer) || in.gcount() > 0) {
    const std::streamsize n = in.gcount();
    digest.AddBytes(std::string_view(buffer, static_cast<size_t>(n)));
    print.size += static_cast<std::uintmax_t>(n);
  }
  if (in.bad()) return std::nullopt;
  print.hash = digest.value();
  return print;
}

// One line per file: hash (16 hex digits), size, then the path to the end of the line.
CopyManifest ReadCopyManifest(const fs::path& file) {
  CopyManifest manifest;
  std::ifstream in(file);
  std::string line;
  while (std::getline(in, line)) {
    std::istringstream fields(line);
    FileFingerprint print;
    std::string path;
    fields >> std::hex >> print.hash >> std::dec >> print.size;
    if (!fields || fields.get() != ' ' || !std::getline(fields, path) || path.empty()) continue;
    manifest[path] = print;
  }
  return manifest;
}

bool WriteCopyManifest(const fs::path& file, const CopyManifest& manifest, std::string& error) {
  const fs::path temporary = file.string() + ".tmp";
  {
    std::ofstream out(temporary, std::ios::trunc);
    char hash[17];
    for (const auto& [path, print] : manifest) {
      std::snprintf(hash, sizeof hash, "%016llx", static_cast<unsigned long long>(print.hash));
      out << hash << ' ' << print.size << ' ' << path << '\n';
    }
    out.flush();
    if (!out) {
      error = "cannot write '" + temporary.string() + "': " + std::strerror(errno);
      return false;
    }
  }
  std::error_code code;
  fs::rename(temporary, file, code);
  if (!code) return true;
  error = "cannot write '" + file.string() + "': " + code.message();
  return false;
}
