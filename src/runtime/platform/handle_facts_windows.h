#pragma once
// The facts of an open handle, for both the file system's lookups and an open file's.
#include "runtime/platform/file_system.h"
#include "runtime/platform/windows_text.h"

// 100-nanosecond steps from 1601 to 1970.
constexpr std::int64_t kWindowsEpochSteps = 116444736000000000LL;

inline std::int64_t NanosecondsSince1970(const FILETIME& time) {
  const std::int64_t steps = static_cast<std::int64_t>(
      (static_cast<std::uint64_t>(time.dwHighDateTime) << 32) | time.dwLowDateTime);
  return (steps - kWindowsEpochSteps) * 100;
}

// `linkItself`: the handle was opened with FILE_FLAG_OPEN_REPARSE_POINT, and a symbolic link
// or a junction is told as a link.
inline FileFacts FactsOfHandle(HANDLE handle, bool linkItself) {
  FileFacts facts;
  switch (GetFileType(handle)) {
    case FILE_TYPE_CHAR: facts.kind = FileKind::kDevice; return facts;
    case FILE_TYPE_PIPE: facts.kind = FileKind::kFifo; return facts;
    case FILE_TYPE_DISK: break;
    default: facts.kind = FileKind::kOther; return facts;
  }
  BY_HANDLE_FILE_INFORMATION info;
  if (!GetFileInformationByHandle(handle, &info)) {
    NoteLastError();
    return facts;
  }
  facts.kind = info.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY ? FileKind::kFolder
                                                                : FileKind::kRegular;
  if (linkItself && (info.dwFileAttributes & FILE_ATTRIBUTE_REPARSE_POINT)) {
    FILE_ATTRIBUTE_TAG_INFO tag;
    if (GetFileInformationByHandleEx(handle, FileAttributeTagInfo, &tag, sizeof tag) &&
        (tag.ReparseTag == IO_REPARSE_TAG_SYMLINK || tag.ReparseTag == IO_REPARSE_TAG_MOUNT_POINT))
      facts.kind = FileKind::kLink;
  }
  facts.size = (static_cast<std::uint64_t>(info.nFileSizeHigh) << 32) | info.nFileSizeLow;
  facts.modifiedNanoseconds = NanosecondsSince1970(info.ftLastWriteTime);
  facts.volume = info.dwVolumeSerialNumber;
  facts.identity = (static_cast<std::uint64_t>(info.nFileIndexHigh) << 32) | info.nFileIndexLow;
  return facts;
}
