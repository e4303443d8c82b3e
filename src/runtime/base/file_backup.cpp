#include "runtime/base/file_backup.h"

#include <sys/stat.h>

#include <fstream>
#include <iterator>

#include "runtime/base/path_resolve.h"
#include "runtime/base/text_file_stream.h"

namespace {

bool ReadAllBytes(const std::string& path, std::string* bytes) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return false;
  bytes->assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  return !in.bad();
}

bool ChangeTime(const std::string& path, timespec* when) {
  struct stat info;
  if (stat(path.c_str(), &info) != 0 || !S_ISREG(info.st_mode)) return false;
  *when = info.st_mtim;
  return true;
}

}  // namespace

int KeepBackupCopy(const std::string& name) {
  const std::string source = ResolvePath(name);
  struct stat info;
  if (stat(source.c_str(), &info) != 0 || !S_ISREG(info.st_mode)) return 0;
  // Only files the program would read as text are kept; a larger one is no file of its own.
  if (info.st_size > TextFileStream::kLongestFile) return 0;
  std::string bytes;
  if (!ReadAllBytes(source, &bytes)) return 0;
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
