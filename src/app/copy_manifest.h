#pragma once
// What the per-user copy of the installed game was made of: for each file copied, its path
// relative to the copy, its size and a hash of its bytes. A file in the copy that no longer
// matches its entry is one the player changed, and an update keeps it.
#include <cstdint>
#include <filesystem>
#include <map>
#include <optional>
#include <string>

struct FileFingerprint {
  std::uintmax_t size = 0;
  std::uint64_t hash = 0;
  bool operator==(const FileFingerprint&) const = default;
};

// Keyed by the generic (slash-separated) relative path.
using CopyManifest = std::map<std::string, FileFingerprint>;

// The largest file a copy takes: no file of a game comes near it.
constexpr std::uintmax_t kLargestCopiedFile = std::uintmax_t{1} << 30;

// The fingerprint of a regular file's bytes; nothing, with the reason, when it is no
// regular file (a FIFO is never waited on) or cannot be read.
std::optional<FileFingerprint> FingerprintFile(const std::filesystem::path& file,
                                               std::string& reason);

// The manifest's text as WriteCopyManifest makes it; lines that are not entries are skipped.
CopyManifest ParseCopyManifest(const std::string& text);
// An absent or unreadable manifest reads as empty: every file then counts as changed by
// the player unless it already equals the installed one.
CopyManifest ReadCopyManifest(const std::filesystem::path& file);
// Replaces the manifest as a whole (whole_file.h). False with the reason when that fails.
bool WriteCopyManifest(const std::filesystem::path& file, const CopyManifest& manifest,
                       std::string& error);
