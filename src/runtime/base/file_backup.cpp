/*
 * KeepBackupCopy reads a whole file within the text size limit and writes its exact bytes to name
 * + ".bak" through TextFileStream; FileIsNewer compares modification times taken from FactsOf.
 */
#include "runtime/base/file_backup.h"

#include "runtime/base/path_resolve.h"
#include "runtime/base/text_file_stream.h"
#include "runtime/base/whole_file.h"
#include "runtime/platform/file_system.h"

namespace {

bool ChangeTime(const std::string& path, std::int64_t* nanoseconds) {
  const FileFacts facts = FactsOf(path);
  // Anything but a regular file, a missing one or a folder, has no time here.
  if (facts.kind != FileKind::kRegular) return false;
  *nanoseconds = facts.modifiedNanoseconds;
  return true;
}

}  // namespace

int KeepBackupCopy(const std::string& name) {
  const std::string source = ResolvePath(name);
  // Only files the program would read as text are kept; a larger one is no file of its own.
  std::string bytes, reason;
  if (!ReadWholeFile(source, TextFileStream::kLongestFile, bytes, reason)) return 0;
  std::unique_ptr<TextFileStream> backup = TextFileStream::CreateForWrite(
      ResolvePath(source + ".bak"));
  if (!backup) return 0;
  bool written = backup->WriteBytes(bytes);
  // Close runs even when the write failed; the result is 1 only when both succeeded.
  return backup->Close() && written ? 1 : 0;
}

int FileIsNewer(const std::string& name, const std::string& other) {
  std::int64_t mine = 0, theirs = 0;
  if (!ChangeTime(ResolvePath(name), &mine)) return 0;
  // An existing file counts as newer than a missing or non-regular other.
  if (!ChangeTime(ResolvePath(other), &theirs)) return 1;
  return mine > theirs ? 1 : 0;
}
