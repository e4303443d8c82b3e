#include "runtime/base/text_file_stream.h"

#include <cerrno>
#include <cstdio>
#include <cstring>

#include "runtime/base/file_watch.h"
#include "runtime/base/whole_file.h"
#include "runtime/base/write_confinement.h"
#include "runtime/platform/file_system.h"

namespace {

// Reading a file from anyone must never hang nor run away: only a regular file is read (a
// FIFO would block, /dev/zero would never end), and only one whose size and lines are
// bounded. Such a file counts as missing, after a line on standard error; so does one that
// is there but cannot be opened.
void ReportUnread(const std::string& path, const char* reason) {
  std::fprintf(stderr, "orbix: not reading %s: %s\n", path.c_str(), reason);
}

// True when no line of the open file is longer than kLongestLine; leaves the file at its start.
bool LinesAreBounded(SystemFile& file) {
  std::array<char, 65536> chunk;
  size_t run = 0;
  for (;;) {
    const long long got = file.Read(chunk.data(), chunk.size());
    if (got <= 0) break;
    for (long long i = 0; i < got; ++i) {
      const char c = chunk[static_cast<size_t>(i)];
      run = c == '\r' || c == '\n' || c == '\0' ? 0 : run + 1;
      if (run > TextFileStream::kLongestLine) return false;
    }
  }
  return file.SeekTo(0);
}

// An existing file that this user may not write (made read-only, or someone else's) must
// not be replaced: the rename would need only the directory's permission.
bool ExistsReadOnly(const std::string& path, std::string* why) {
  if (FactsOf(path).kind == FileKind::kMissing) return false;
  const int number = WriteAccess(path);
  if (number == 0) return false;
  if (number == EROFS) {
    *why = ErrorText(number);
  } else if (number == EBUSY) {
    *why = "another program holds the file open";
  } else {
    *why = OwnedByAnotherUser(path) ? "the file belongs to another user" : "the file is read-only";
  }
  return true;
}

}  // namespace

TextFileStream::TextFileStream(SystemFile file, Mode mode, std::string targetPath)
    : file_(std::move(file)), mode_(mode), targetPath_(std::move(targetPath)) {}

std::string& TextFileStream::LastFailure() {
  thread_local std::string reason;
  return reason;
}

TextFileStream::~TextFileStream() { Close(); }

std::unique_ptr<TextFileStream> TextFileStream::OpenForRead(const std::string& path) {
  std::string refusal;
  SystemFile file = OpenRegularFile(path, kLongestFile, refusal);
  if (!file.IsOpen()) {
    const int number = errno;
    LastFailure() = refusal;
    if (number != ENOENT && number != ENOTDIR) ReportUnread(path, refusal.c_str());
    return nullptr;
  }
  if (!LinesAreBounded(file)) {
    LastFailure() = "it has a line longer than 1 MiB";
    ReportUnread(path, LastFailure().c_str());
    return nullptr;
  }
  return std::unique_ptr<TextFileStream>(new TextFileStream(std::move(file), Mode::kRead, path));
}

std::unique_ptr<TextFileStream> TextFileStream::CreateForWrite(const std::string& name) {
  if (name.empty()) return nullptr;
  if (!MayWriteFile(name)) {
    LastFailure() = WriteRefusal(WriteConfinementRoot(), name);
    return nullptr;
  }
  const std::string& path = name;
  if (ExistsReadOnly(path, &LastFailure())) return nullptr;
  std::unique_ptr<TextFileStream> stream(new TextFileStream(SystemFile(), Mode::kWrite, path));
  // Never through a link: the replacement takes a link's own place, and so must this.
  if (!stream->replacement_.Begin(path, LinkAtTarget::kReplace, LastFailure())) {
    stream->file_ = SystemFile::OpenInPlace(path);
    if (!stream->file_.IsOpen()) {
      LastFailure() = FileFailureReason(errno, path);
      stream->closed_ = true;  // nothing to put in place, and no reason of its own to leave
      return nullptr;
    }
  }
  return stream;
}

bool TextFileStream::Refill() {
  pos_ = 0;
  fill_ = 0;
  if (closed_ || mode_ != Mode::kRead) return false;
  const long long got = file_.Read(buffer_.data(), buffer_.size());
  if (got > 0) fill_ = static_cast<size_t>(got);
  return fill_ > 0;
}

std::string TextFileStream::ReadLine() {
  std::string line;
  if (mode_ != Mode::kRead) return line;
  for (;;) {
    if (pos_ == fill_ && !Refill()) return line;
    const char* begin = buffer_.data() + pos_;
    const char* end = buffer_.data() + fill_;
    const char* stop = begin;
    while (stop < end && *stop != '\r' && *stop != '\n' && *stop != '\0') ++stop;
    line.append(begin, stop);
    pos_ = static_cast<size_t>(stop - buffer_.data());
    if (stop == end) continue;
    ++pos_;
    if (*stop == '\r' && (pos_ < fill_ || Refill()) && buffer_[pos_] == '\n') ++pos_;
    return line;
  }
}

bool TextFileStream::AtEnd() {
  if (mode_ != Mode::kRead) return true;
  return pos_ == fill_ && !Refill();
}

void TextFileStream::WriteThrough(const char* data, size_t size) {
  if (failed_) return;
  if (!file_.IsOpen()) {
    failed_ = !replacement_.Write(std::string_view(data, size));
    return;
  }
  if (!file_.WriteAll(data, size)) {
    failed_ = true;
    failure_ = FileFailureReason(errno, targetPath_);
  }
}

void TextFileStream::Flush() {
  WriteThrough(buffer_.data(), fill_);
  fill_ = 0;
}

void TextFileStream::Append(const char* data, size_t size) {
  if (size > buffer_.size() - fill_) Flush();
  if (size >= buffer_.size()) {
    WriteThrough(data, size);
    return;
  }
  std::memcpy(buffer_.data() + fill_, data, size);
  fill_ += size;
}

int TextFileStream::WriteLine(const std::string& text) {
  if (mode_ != Mode::kWrite || closed_) return 0;
  Append(text.data(), text.size());
  Append("\r\n", 2);
  return static_cast<int>(text.size() + 2);
}

bool TextFileStream::WriteBytes(const std::string& bytes) {
  if (mode_ != Mode::kWrite || closed_) return false;
  Append(bytes.data(), bytes.size());
  return !failed_;
}

bool TextFileStream::Close() {
  if (closed_) return !failed_;
  closed_ = true;
  if (mode_ == Mode::kWrite) Flush();
  if (file_.IsOpen()) {
    if (!file_.Close() && mode_ == Mode::kWrite && !failed_) {
      failed_ = true;
      failure_ = FileFailureReason(errno, targetPath_);
    }
  } else if (mode_ == Mode::kWrite) {
    if (!failed_) NoteOwnWrite(targetPath_, replacement_.Temporary());
    failed_ = !replacement_.Commit(failure_);
    if (!failed_) NoteOwnWrite(targetPath_);
  }
  if (failed_) LastFailure() = failure_;
  return !failed_;
}
