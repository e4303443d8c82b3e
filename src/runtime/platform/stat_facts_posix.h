/*
 * Turns a struct stat into the portable FileFacts: the kind from the mode bits, the size, the
 * modification time in nanoseconds, and the device and inode numbers as volume and identity.
 */
#pragma once
// The facts of a stat, for both the file system's lookups and an open file's.
#include <sys/stat.h>

#include "runtime/platform/file_system.h"

inline FileFacts FactsFromStat(const struct stat& info) {
  FileFacts facts;
  const mode_t mode = info.st_mode;
  facts.kind = S_ISREG(mode)                    ? FileKind::kRegular
               : S_ISDIR(mode)                  ? FileKind::kFolder
               : S_ISLNK(mode)                  ? FileKind::kLink
               : S_ISFIFO(mode)                 ? FileKind::kFifo
               : S_ISCHR(mode) || S_ISBLK(mode) ? FileKind::kDevice
               : S_ISSOCK(mode)                 ? FileKind::kSocket
                                                : FileKind::kOther;
  facts.size = static_cast<std::uint64_t>(info.st_size);
  // Seconds are widened to 64 bits before multiplying so the product cannot overflow; tv_sec 2 and
  // tv_nsec 5 give 2000000005.
  facts.modifiedNanoseconds = std::int64_t{info.st_mtim.tv_sec} * 1000000000 + info.st_mtim.tv_nsec;
  facts.volume = static_cast<std::uint64_t>(info.st_dev);
  facts.identity = static_cast<std::uint64_t>(info.st_ino);
  return facts;
}
