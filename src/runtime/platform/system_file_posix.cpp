/*
 * The POSIX side of SystemFile keeps a file descriptor as the handle. Each open picks the flags
 * that keep its promise in system_file.h. Reads, writes and waiting locks retry when a signal
 * interrupts them (EINTR). StopWaitingOnWrites, WriteSome and WaitUntilWritable together let a
 * caller feed a pipe without blocking.
 */
#include "runtime/platform/system_file.h"

#include <fcntl.h>
#include <poll.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <limits>

#include "runtime/platform/stat_facts_posix.h"

namespace {

// O_CLOEXEC keeps the descriptor out of programs started by exec; the umask narrows 0666 when a
// file is made.
long long Opened(const std::string& path, int flags, mode_t mode = 0666) {
  return open(path.c_str(), flags | O_CLOEXEC, mode);
}

// Non-blocking only for the open itself.
void BlockAgain(long long fd) {
  if (fd >= 0)
    fcntl(static_cast<int>(fd), F_SETFL, fcntl(static_cast<int>(fd), F_GETFL) & ~O_NONBLOCK);
}

}  // namespace

SystemFile SystemFile::OpenToRead(const std::string& path) {
  SystemFile file;
  file.handle_ = Opened(path, O_RDONLY | O_NONBLOCK);
  // O_NONBLOCK keeps a FIFO without a writer from stalling the open. Only a regular file is made
  // blocking again; a FIFO stays non-blocking.
  if (file.Facts().kind == FileKind::kRegular) BlockAgain(file.handle_);
  return file;
}

SystemFile SystemFile::CreateNew(const std::string& path) {
  SystemFile file;
  // O_CREAT with O_EXCL fails with EEXIST on anything at the path, including a dangling symbolic
  // link, which is not followed.
  file.handle_ = Opened(path, O_WRONLY | O_CREAT | O_EXCL);
  return file;
}

SystemFile SystemFile::OpenInPlace(const std::string& path) {
  SystemFile file;
  // O_NOFOLLOW fails with ELOOP only when the last part of the path is a link; links in the
  // folders above it are still followed.
  file.handle_ = Opened(path, O_WRONLY | O_CREAT | O_TRUNC | O_NOFOLLOW);
  return file;
}

SystemFile SystemFile::OpenToWrite(const std::string& path) {
  SystemFile file;
  // O_NONBLOCK makes opening a FIFO with no reader fail at once (ENXIO). O_NOCTTY keeps a terminal
  // from becoming the controlling one.
  file.handle_ = Opened(path, O_WRONLY | O_CREAT | O_TRUNC | O_NOCTTY | O_NONBLOCK);
  BlockAgain(file.handle_);
  return file;
}

SystemFile SystemFile::OpenToLock(const std::string& path) {
  SystemFile file;
  file.handle_ = Opened(path, O_RDWR | O_CREAT | O_NOFOLLOW, 0600);
  return file;
}

bool SystemFile::IsOpen() const { return handle_ >= 0; }

FileFacts SystemFile::Facts() const {
  struct stat info;
  if (handle_ < 0 || fstat(static_cast<int>(handle_), &info) != 0) return {};
  return FactsFromStat(info);
}

long long SystemFile::Read(void* into, std::size_t size) {
  for (;;) {
    const ssize_t got = read(static_cast<int>(handle_), into, size);
    if (got < 0 && errno == EINTR) continue;
    return got;
  }
}

bool SystemFile::WriteAll(const void* bytes, std::size_t size) {
  const char* at = static_cast<const char*>(bytes);
  while (size > 0) {
    const ssize_t put = write(static_cast<int>(handle_), at, size);
    if (put < 0 && errno == EINTR) continue;
    if (put <= 0) {
      // A zero-byte write with bytes still left would loop forever, so it is reported as EIO.
      if (put == 0) errno = EIO;
      return false;
    }
    at += put;
    size -= static_cast<size_t>(put);
  }
  return true;
}

bool SystemFile::StopWaitingOnWrites() {
  if (handle_ < 0 || Facts().kind == FileKind::kRegular) return false;
  const int fd = static_cast<int>(handle_);
  return fcntl(fd, F_SETFL, fcntl(fd, F_GETFL) | O_NONBLOCK) == 0;
}

long long SystemFile::WriteSome(const void* bytes, std::size_t size) {
  for (;;) {
    const ssize_t put = write(static_cast<int>(handle_), bytes, size);
    if (put < 0 && errno == EINTR) continue;
    // A full pipe under O_NONBLOCK answers EAGAIN, which means 0 bytes taken, not a failure.
    if (put < 0 && (errno == EAGAIN || errno == EWOULDBLOCK)) return 0;
    if (put == 0 && size > 0) {
      errno = EIO;
      return -1;
    }
    return put;
  }
}

bool SystemFile::WaitUntilWritable(int milliseconds) {
  pollfd watched{static_cast<int>(handle_), POLLOUT, 0};
  // POLLERR and POLLHUP count as ready too, so the next write reports that the reader has gone.
  return poll(&watched, 1, milliseconds) == 1 && (watched.revents & (POLLOUT | POLLERR | POLLHUP));
}

bool SystemFile::SeekTo(std::uint64_t offset) {
  if (offset > static_cast<std::uint64_t>(std::numeric_limits<off_t>::max())) {
    errno = EINVAL;
    return false;
  }
  return lseek(static_cast<int>(handle_), static_cast<off_t>(offset), SEEK_SET) >= 0;
}

bool SystemFile::Sync() { return fsync(static_cast<int>(handle_)) == 0; }

void SystemFile::TakePermissionsOf(const std::string& path) {
  struct stat info;
  if (stat(path.c_str(), &info) == 0 && S_ISREG(info.st_mode))
    fchmod(static_cast<int>(handle_), info.st_mode & 07777);
}

bool SystemFile::Lock(bool wait) {
  for (;;) {
    if (flock(static_cast<int>(handle_), LOCK_EX | (wait ? 0 : LOCK_NB)) == 0) return true;
    if (!wait || errno != EINTR) return false;
  }
}

bool SystemFile::Close() {
  if (handle_ < 0) return true;
  const bool closed = close(static_cast<int>(handle_)) == 0;
  // The handle is cleared even after a failed close(), so a later Close() or the destructor
  // returns true without closing again.
  handle_ = -1;
  return closed;
}

bool MoveIntoPlace(const std::string& temporary, const std::string& target) {
  return std::rename(temporary.c_str(), target.c_str()) == 0;
}

bool RemoveFile(const std::string& path) { return unlink(path.c_str()) == 0; }

unsigned long ProcessNumber() { return static_cast<unsigned long>(getpid()); }
