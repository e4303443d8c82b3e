#include "runtime/base/whole_file.h"

#include <fcntl.h>
#include <limits.h>
#include <stdlib.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <cstring>
#include <new>

namespace {

std::string FolderOf(const std::string& path) {
  const size_t slash = path.rfind('/');
  if (slash == std::string::npos) return ".";
  if (slash == 0) return "/";
  return path.substr(0, slash);
}

std::string SizeText(std::uint64_t bytes) {
  if (bytes >= kMebibyte * 1024 && bytes % (kMebibyte * 1024) == 0)
    return std::to_string(bytes / (kMebibyte * 1024)) + " GiB";
  if (bytes >= kMebibyte && bytes % kMebibyte == 0) return std::to_string(bytes / kMebibyte) + " MiB";
  if (bytes >= kKibibyte && bytes % kKibibyte == 0) return std::to_string(bytes / kKibibyte) + " KiB";
  return std::to_string(bytes) + " bytes";
}

// The mount point of the disk that holds `path`: the highest folder above it on the same
// device.
std::string DiskOf(const std::string& path) {
  char real[PATH_MAX];
  std::string folder = FolderOf(path);
  while (!realpath(folder.c_str(), real)) {
    if (folder == "/" || folder == ".") return folder;
    folder = FolderOf(folder);
  }
  std::string at = real;
  struct stat here;
  if (stat(at.c_str(), &here) != 0) return at;
  while (at != "/") {
    const std::string up = FolderOf(at);
    struct stat above;
    if (stat(up.c_str(), &above) != 0 || above.st_dev != here.st_dev) break;
    at = up;
  }
  return at;
}

std::string TemporaryName(const std::string& target) {
  static std::atomic<unsigned> counter{0};
  const size_t slash = target.rfind('/');
  const std::string folder = slash == std::string::npos ? "" : target.substr(0, slash + 1);
  const std::string name = slash == std::string::npos ? target : target.substr(slash + 1);
  return folder + "." + name + ".tmp-" + std::to_string(getpid()) + "-" +
         std::to_string(counter.fetch_add(1));
}

// The file a chain of links at `path` ends in (that file may not exist yet); `path` itself
// when it is no link.
std::string FollowLinks(std::string path) {
  for (int hop = 0; hop < 40; ++hop) {
    struct stat info;
    if (lstat(path.c_str(), &info) != 0 || !S_ISLNK(info.st_mode)) return path;
    char to[PATH_MAX];
    const ssize_t length = readlink(path.c_str(), to, sizeof to - 1);
    if (length <= 0) return path;
    to[length] = '\0';
    path = to[0] == '/' ? std::string(to) : FolderOf(path) + "/" + to;
  }
  return path;
}

bool SyncFolder(const std::string& folder) {
  const int fd = open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) return false;
  // Some file systems cannot sync a folder (EINVAL); the rename is as safe as they allow.
  const bool synced = fsync(fd) == 0 || errno == EINVAL;
  close(fd);
  return synced;
}

template <typename Bytes>
bool ReadInto(const std::string& path, std::uint64_t limit, Bytes& bytes, std::string& reason) {
  bytes.clear();
  const int fd = OpenRegularFile(path, limit, reason);
  if (fd < 0) return false;
  struct stat info;
  fstat(fd, &info);
  bool ok = true;
  try {
    // The size is a hint only: the file may grow or shrink while it is read.
    bytes.reserve(static_cast<size_t>(info.st_size));
    char chunk[65536];
    for (;;) {
      const ssize_t got = read(fd, chunk, sizeof chunk);
      if (got < 0 && errno == EINTR) continue;
      if (got < 0) {
        reason = FileFailureReason(errno, path);
        ok = false;
        break;
      }
      if (got == 0) break;
      if (bytes.size() + static_cast<size_t>(got) > limit) {
        reason = "it is larger than " + SizeText(limit);
        ok = false;
        break;
      }
      bytes.insert(bytes.end(), chunk, chunk + got);
    }
  } catch (const std::bad_alloc&) {
    reason = "there is not enough memory for it";
    ok = false;
  }
  close(fd);
  if (!ok) Bytes().swap(bytes);
  errno = 0;
  return ok;
}

}  // namespace

std::string FileFailureReason(int number, const std::string& path) {
  if (number == ENOSPC) return "the disk holding " + DiskOf(path) + " is full";
  if (number == EDQUOT) return "your share of the disk holding " + DiskOf(path) + " is used up";
  return std::strerror(number);
}

int OpenRegularFile(const std::string& path, std::uint64_t limit, std::string& reason) {
  // Not blocking, so that a FIFO opens at once and fstat can tell what it is.
  const int fd = open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
  if (fd < 0) {
    const int number = errno;
    reason = FileFailureReason(number, path);
    errno = number;
    return -1;
  }
  struct stat info;
  if (fstat(fd, &info) != 0) {
    reason = FileFailureReason(errno, path);
  } else if (!S_ISREG(info.st_mode)) {
    reason = S_ISDIR(info.st_mode) ? "it is a folder" : "it is not a regular file";
  } else if (static_cast<std::uint64_t>(info.st_size) > limit) {
    reason = "it is larger than " + SizeText(limit);
  } else {
    fcntl(fd, F_SETFL, fcntl(fd, F_GETFL) & ~O_NONBLOCK);
    return fd;
  }
  close(fd);
  errno = 0;
  return -1;
}

bool ReadWholeFile(const std::string& path, std::uint64_t limit, std::string& bytes,
                   std::string& reason) {
  return ReadInto(path, limit, bytes, reason);
}

bool ReadWholeFile(const std::string& path, std::uint64_t limit, std::vector<std::uint8_t>& bytes,
                   std::string& reason) {
  return ReadInto(path, limit, bytes, reason);
}

FileReplacement::~FileReplacement() { Abandon(); }

bool FileReplacement::Begin(const std::string& path, LinkAtTarget links, std::string& reason) {
  Abandon();
  target_ = links == LinkAtTarget::kFollow ? FollowLinks(path) : path;
  failure_ = 0;
  for (int attempt = 0; attempt < 100; ++attempt) {
    temporary_ = TemporaryName(target_);
    fd_ = open(temporary_.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
    if (fd_ >= 0) break;
    if (errno != EEXIST) break;
  }
  if (fd_ < 0) {
    reason = FileFailureReason(errno, temporary_);
    temporary_.clear();
    return false;
  }
  struct stat info;
  if (stat(target_.c_str(), &info) == 0 && S_ISREG(info.st_mode)) fchmod(fd_, info.st_mode & 07777);
  return true;
}

bool FileReplacement::Write(std::string_view bytes) {
  if (fd_ < 0) return false;
  while (!bytes.empty() && failure_ == 0) {
    const ssize_t put = write(fd_, bytes.data(), bytes.size());
    if (put < 0 && errno == EINTR) continue;
    if (put <= 0) {
      failure_ = put < 0 ? errno : EIO;
      break;
    }
    bytes.remove_prefix(static_cast<size_t>(put));
  }
  return failure_ == 0;
}

bool FileReplacement::Commit(std::string& reason) {
  if (fd_ < 0) {
    reason = "nothing was begun";
    return false;
  }
  int failure = failure_;
  if (failure == 0 && fsync(fd_) != 0) failure = errno;
  if (close(fd_) != 0 && failure == 0) failure = errno;
  fd_ = -1;
  if (failure == 0 && rename(temporary_.c_str(), target_.c_str()) != 0) failure = errno;
  if (failure != 0) {
    reason = FileFailureReason(failure, target_);
    Abandon();
    return false;
  }
  temporary_.clear();
  SyncFolder(FolderOf(target_));
  return true;
}

void FileReplacement::Abandon() {
  if (fd_ >= 0) close(fd_);
  fd_ = -1;
  if (!temporary_.empty()) unlink(temporary_.c_str());
  temporary_.clear();
}

bool ReplaceFile(const std::string& path, std::string_view bytes, LinkAtTarget links,
                 std::string& reason) {
  FileReplacement replacement;
  if (!replacement.Begin(path, links, reason)) return false;
  replacement.Write(bytes);
  return replacement.Commit(reason);
}
