#include "app/copy_manifest.h"

#include <cerrno>
#include <cstdio>
#include <sstream>
#include <string_view>

#include "runtime/base/fnv_digest.h"
#include "runtime/base/whole_file.h"

namespace fs = std::filesystem;

namespace {

// Far above any game's file count times a line each.
constexpr std::uint64_t kLargestManifest = 64 * kMebibyte;

}  // namespace

// The digest with the size tells an edited file from the one we copied; nobody forges a level
// to look unchanged.
std::optional<FileFingerprint> FingerprintFile(const fs::path& file, std::string& reason) {
  SystemFile source = OpenRegularFile(file.string(), kLargestCopiedFile, reason);
  if (!source.IsOpen()) return std::nullopt;
  FileFingerprint print{0, 0};
  FnvDigest digest;
  char buffer[1 << 16];
  for (;;) {
    const long long n = source.Read(buffer, sizeof buffer);
    if (n < 0) reason = FileFailureReason(errno, file.string());
    if (n <= 0) {
      if (n < 0) return std::nullopt;
      print.hash = digest.value();
      return print;
    }
    digest.AddBytes(std::string_view(buffer, static_cast<size_t>(n)));
    print.size += static_cast<std::uintmax_t>(n);
  }
}

// One line per file: hash (16 hex digits), size, then the path to the end of the line.
CopyManifest ParseCopyManifest(const std::string& text) {
  CopyManifest manifest;
  std::istringstream in(text);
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

CopyManifest ReadCopyManifest(const fs::path& file) {
  std::string text, reason;
  if (!ReadWholeFile(file.string(), kLargestManifest, text, reason)) return {};
  return ParseCopyManifest(text);
}

bool WriteCopyManifest(const fs::path& file, const CopyManifest& manifest, std::string& error) {
  std::string text;
  char hash[17];
  for (const auto& [path, print] : manifest) {
    std::snprintf(hash, sizeof hash, "%016llx", static_cast<unsigned long long>(print.hash));
    text += hash;
    text += ' ' + std::to_string(print.size) + ' ' + path + '\n';
  }
  std::string reason;
  if (ReplaceFile(file.string(), text, LinkAtTarget::kReplace, reason)) return true;
  error = "cannot write '" + file.string() + "': " + reason;
  return false;
}
