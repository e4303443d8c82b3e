#pragma once
// Whole sound and music files read into memory, so decoders never touch the file system
// and nothing is read while audio plays.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

// The bytes of the file named as the engine wrote it (Windows separators and any letter
// case), or nothing when it cannot be opened or read, is no regular file, is larger than
// 1 GiB or does not fit in memory.
std::optional<std::vector<uint8_t>> ReadFileBytes(const std::string& fileName);
