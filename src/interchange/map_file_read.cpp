#include "interchange/map_file_read.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cctype>
#include <cerrno>
#include <cstring>
#include <new>

#include "runtime/base/path_resolve.h"
#include "runtime/base/text_file_stream.h"

namespace {

std::string SystemReason(int error) {
  std::string text = std::strerror(error);
  if (!text.empty()) text[0] = static_cast<char>(std::tolower(static_cast<unsigned char>(text[0])));
  return text;
}

}  // namespace

bool ReadMapFile(const std::string& path, std::string& text, std::string& why) {
  const std::string native = ResolvePath(path);
  // Not blocking, so that a FIFO opens at once and fstat can tell what it is.
  const int fd = open(native.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
  if (fd < 0) {
    why = SystemReason(errno);
    return false;
  }
  struct stat info;
  if (fstat(fd, &info) != 0) {
    why = SystemReason(errno);
  } else if (!S_ISREG(info.st_mode)) {
    why = S_ISDIR(info.st_mode) ? "it is a folder" : "it is not a regular file";
  } else if (info.st_size > TextFileStream::kLongestFile) {
    why = "it is longer than 256 MiB";
  } else {
    why.clear();
  }
  if (!why.empty()) {
    close(fd);
    return false;
  }
  try {
    text.clear();
    text.reserve(static_cast<size_t>(info.st_size));
    char buffer[65536];
    for (;;) {
      const ssize_t got = read(fd, buffer, sizeof buffer);
      if (got < 0 && errno == EINTR) continue;
      if (got < 0) {
        why = SystemReason(errno);
        break;
      }
      if (got == 0) break;
      // A file that grows while it is read is bounded all the same.
      if (text.size() + static_cast<size_t>(got) > static_cast<size_t>(TextFileStream::kLongestFile)) {
        why = "it is longer than 256 MiB";
        break;
      }
      text.append(buffer, static_cast<size_t>(got));
    }
  } catch (const std::bad_alloc&) {
    why = "there is not enough memory for it";
  }
  close(fd);
  if (!why.empty()) text.clear();
  return why.empty();
}
