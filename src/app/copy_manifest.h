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

// The fingerprint of a file's bytes; nothing when it cannot be read.
std::optional<FileFingerprint> FingerprintFile(const std::filesystem::path& file);

// An absent or unreadable manifest reads as empty: every file then counts as changed by
// the player unless it already equals the installed one.
CopyManifest ReadCopyManifest(const std::filesystem::path& file);
// Written to a temporary file beside it and renamed over it. False with the system's
// reason when that fails.
bool WriteCopyManifest(const std::filesystem::path& file, const CopyManifest& manifest,
                       std::string& error);
