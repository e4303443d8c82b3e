#include "runtime/base/file_backup.h"

#include <sys/stat.h>

#include "runtime/base/path_resolve.h"
#include "runtime/base/text_file_stream.h"
#include "runtime/base/whole_file.h"

namespace {

bool ChangeTime(const std::string& path, timespec* when) {
  struct stat info;
  if (stat(path.c_str(), &info) != 0 || !S_ISREG(info.st_mode)) return false;
  *when = info.st_mtim;
  return true;
}

}  // namespace

int KeepBackupCopy(const std::string& name) {
  const std::string source = ResolvePath(name);
  // Only files the program would read as text are kept; a larger one is no file of its own.
  std::string bytes, reason;
  if (!ReadWholeFile(source, TextFileStream::kLongestFile, bytes, reason)) return 0;
  std::unique_ptr<TextFileStream> backup = TextFileStream::CreateForWrite(ResolvePath(source + ".bak"));
  if (!backup) return 0;
  bool written = backup->WriteBytes(bytes);
  return backup->Close() && written ? 1 : 0;
}

int FileIsNewer(const std::string& name, const std::string& other) {
  timespec mine{}, theirs{};
  if (!ChangeTime(ResolvePath(name), &mine)) return 0;
  if (!ChangeTime(ResolvePath(other), &theirs)) return 1;
  if (mine.tv_sec != theirs.tv_sec) return mine.tv_sec > theirs.tv_sec ? 1 : 0;
  return mine.tv_nsec > theirs.tv_nsec ? 1 : 0;
}
