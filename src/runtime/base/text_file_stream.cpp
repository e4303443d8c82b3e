#include "runtime/base/text_file_stream.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <cstdio>
#include <cstring>

#include "runtime/base/file_watch.h"
#include "runtime/base/write_confinement.h"

namespace {

std::string TempPathBeside(const std::string& target) {
  static std::atomic<unsigned> counter{0};
  size_t slash = target.rfind('/');
  std::string directory = slash == std::string::npos ? "" : target.substr(0, slash + 1);
  std::string name = slash == std::string::npos ? target : target.substr(slash + 1);
  return directory + "." + name + ".tmp-" + std::to_string(getpid()) + "-" +
         std::to_string(counter.fetch_add(1));
}

// A new file beside the target, with the target's permissions when it exists.
int CreateTempBeside(const std::string& target, std::string* tempPath) {
  for (int attempt = 0; attempt < 100; ++attempt) {
    *tempPath = TempPathBeside(target);
    int fd = open(tempPath->c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
    if (fd >= 0) {
      struct stat info;
      if (stat(target.c_str(), &info) == 0) fchmod(fd, info.st_mode & 07777);
      return fd;
    }
    if (errno != EEXIST) break;
  }
  tempPath->clear();
  return -1;
}

// Reading a file from anyone must never hang nor run away: only a regular file is read (a
// FIFO would block, /dev/zero would never end), and only one whose size and lines are
// bounded. Such a file counts as missing, after a line on standard error.
void ReportUnread(const std::string& path, const char* reason) {
  std::fprintf(stderr, "orbix: not reading %s: %s\n", path.c_str(), reason);
}

// True when no line of the open file is longer than kLongestLine; leaves the file at its start.
bool LinesAreBounded(int fd) {
  std::array<char, 65536> chunk;
  size_t run = 0;
  for (;;) {
    ssize_t got = read(fd, chunk.data(), chunk.size());
    if (got < 0 && errno == EINTR) continue;
    if (got <= 0) break;
    for (ssize_t i = 0; i < got; ++i) {
      const char c = chunk[static_cast<size_t>(i)];
      run = c == '\r' || c == '\n' || c == '\0' ? 0 : run + 1;
      if (run > TextFileStream::kLongestLine) return false;
    }
  }
  return lseek(fd, 0, SEEK_SET) == 0;
}

// An existing file that this user may not write (made read-only, or someone else's) must
// not be replaced: the rename would need only the directory's permission.
bool ExistsReadOnly(const std::string& path, std::string* why) {
  struct stat info;
  if (stat(path.c_str(), &info) != 0) return false;
  if (faccessat(AT_FDCWD, path.c_str(), W_OK, AT_EACCESS) == 0) return false;
  if (errno == EROFS) {
    *why = std::strerror(errno);
  } else {
    *why = info.st_uid != geteuid() ? "the file belongs to another user" : "the file is read-only";
  }
  return true;
}

}  // namespace

TextFileStream::TextFileStream(int fd, Mode mode, std::string tempPath, std::string targetPath)
    : fd_(fd), mode_(mode), tempPath_(std::move(tempPath)), targetPath_(std::move(targetPath)) {}

TextFileStream::~TextFileStream() { Close(); }

std::unique_ptr<TextFileStream> TextFileStream::OpenForRead(const std::string& path,
                                                            std::string* why) {
  // Not blocking, so that a FIFO opens at once and fstat can tell what it is.
  int fd = open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
  if (fd < 0) {
    if (why) *why = std::strerror(errno);
    return nullptr;
  }
  const char* refusal = nullptr;
  struct stat info;
  if (fstat(fd, &info) != 0) {
    refusal = "it cannot be examined";
  } else if (!S_ISREG(info.st_mode)) {
    refusal = S_ISDIR(info.st_mode) ? "it is a folder" : "it is not a regular file";
  } else if (info.st_size > TextFileStream::kLongestFile) {
    refusal = "it is longer than 256 MiB";
  } else if (!LinesAreBounded(fd)) {
    refusal = "it has a line longer than 1 MiB";
  }
  if (refusal) {
    if (why) *why = refusal;
    ReportUnread(path, refusal);
    close(fd);
    return nullptr;
  }
  fcntl(fd, F_SETFL, fcntl(fd, F_GETFL) & ~O_NONBLOCK);
  return std::unique_ptr<TextFileStream>(new TextFileStream(fd, Mode::kRead, "", path));
}

std::unique_ptr<TextFileStream> TextFileStream::CreateForWrite(const std::string& name,
                                                               std::string* why) {
  std::string reason;
  if (!why) why = &reason;
  if (name.empty()) {
    *why = "no file name";
    return nullptr;
  }
  if (!MayWriteFile(name)) {
    *why = WriteRefusal(WriteConfinementRoot(), name);
    return nullptr;
  }
  const std::string& path = name;
  if (ExistsReadOnly(path, why)) return nullptr;
  std::string tempPath;
  int fd = CreateTempBeside(path, &tempPath);
  // The temporary file's reason is the telling one: the fallback below mostly fails for the
  // same cause, or for want of the file it may only truncate.
  const int tempError = errno;
  // Never through a link: the rename above replaces a link itself, and so must this.
  if (fd < 0) fd = open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_NOFOLLOW | O_CLOEXEC, 0666);
  if (fd < 0) {
    *why = std::strerror(tempError != 0 ? tempError : errno);
    return nullptr;
  }
  return std::unique_ptr<TextFileStream>(new TextFileStream(fd, Mode::kWrite, tempPath, path));
}

bool TextFileStream::Refill() {
  pos_ = 0;
  fill_ = 0;
  if (fd_ < 0 || mode_ != Mode::kRead) return false;
  ssize_t got;
  do {
    got = read(fd_, buffer_.data(), buffer_.size());
  } while (got < 0 && errno == EINTR);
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
  while (size > 0 && !failed_) {
    ssize_t put = write(fd_, data, size);
    if (put < 0 && errno == EINTR) continue;
    if (put <= 0) {
      if (put == 0) errno = ENOSPC;
      Fail();
      break;
    }
    data += put;
    size -= static_cast<size_t>(put);
  }
}

void TextFileStream::Fail() {
  if (failure_.empty()) failure_ = std::strerror(errno);
  failed_ = true;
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
  if (mode_ != Mode::kWrite || fd_ < 0) return 0;
  Append(text.data(), text.size());
  Append("\r\n", 2);
  return static_cast<int>(text.size() + 2);
}

bool TextFileStream::WriteBytes(const std::string& bytes) {
  if (mode_ != Mode::kWrite || fd_ < 0) return false;
  Append(bytes.data(), bytes.size());
  return !failed_;
}

bool TextFileStream::Close() {
  if (fd_ < 0) return !failed_;
  if (mode_ == Mode::kWrite) {
    Flush();
    if (!tempPath_.empty() && fsync(fd_) != 0) Fail();
  }
  if (close(fd_) != 0 && mode_ == Mode::kWrite) Fail();
  fd_ = -1;
  if (!tempPath_.empty()) {
    if (failed_ || rename(tempPath_.c_str(), targetPath_.c_str()) != 0) {
      if (!failed_) Fail();
      unlink(tempPath_.c_str());
    } else {
      NoteOwnWrite(targetPath_);
    }
    tempPath_.clear();
  }
  return !failed_;
}
