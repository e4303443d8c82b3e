/*
 * Gives the program its reads of whole files and its file replacements. Reads pass through
 * OpenRegularFile, which refuses anything but a regular file within the size limit before a byte
 * is read; ReadInto then copies the file chunk by chunk and checks the limit again, since the file
 * may change meanwhile. FileReplacement writes to a freshly named file beside the target and keeps
 * the errno of the first failed write. Commit syncs that file, closes it, renames it over the
 * target and then syncs the folder; any failure, or destruction before Commit, removes the new
 * file.
 */
#include "runtime/base/whole_file.h"

#include <atomic>
#include <cerrno>
#include <new>

#include "runtime/platform/file_system.h"

namespace {

// Uses the largest unit that divides the count exactly: 1048576 gives "1 MiB", while 1536 is no
// whole number of KiB and gives "1536 bytes".
std::string SizeText(std::uint64_t bytes) {
  if (bytes >= kMebibyte * 1024 && bytes % (kMebibyte * 1024) == 0)
    return std::to_string(bytes / (kMebibyte * 1024)) + " GiB";
  if (bytes >= kMebibyte && bytes % kMebibyte == 0)
    return std::to_string(bytes / kMebibyte) + " MiB";
  if (bytes >= kKibibyte && bytes % kKibibyte == 0)
    return std::to_string(bytes / kKibibyte) + " KiB";
  return std::to_string(bytes) + " bytes";
}

// For "/a/b.txt" this gives "/a/.b.txt.tmp-" plus the process number and a counter. The atomic
// counter keeps names apart between threads, and the process number keeps them apart between
// processes.
std::string TemporaryName(const std::string& target) {
  static std::atomic<unsigned> counter{0};
  const std::string name = NameOf(target);
  const std::string folder = target.substr(0, target.size() - name.size());
  return folder + "." + name + ".tmp-" + std::to_string(ProcessNumber()) + "-" +
         std::to_string(counter.fetch_add(1));
}

// The file a chain of links at `path` ends in (that file may not exist yet); `path` itself
// when it is no link.
std::string FollowLinks(std::string path) {
  // At most 40 hops, so a loop of links still ends, returning whatever path was reached. Relative
  // link text is taken from the link's own folder.
  for (int hop = 0; hop < 40; ++hop) {
    if (FactsOfItself(path).kind != FileKind::kLink) return path;
    const std::string to = LinkText(path);
    if (to.empty()) return path;
    path = IsAbsolutePath(to) ? to : FolderOf(path) + "/" + to;
  }
  return path;
}

template <typename Bytes>
bool ReadInto(const std::string& path, std::uint64_t limit, Bytes& bytes, std::string& reason) {
  bytes.clear();
  SystemFile file = OpenRegularFile(path, limit, reason);
  if (!file.IsOpen()) return false;
  bool ok = true;
  try {
    // The size is a hint only: the file may grow or shrink while it is read.
    bytes.reserve(static_cast<size_t>(file.Facts().size));
    char chunk[65536];
    for (;;) {
      const long long got = file.Read(chunk, sizeof chunk);
      if (got < 0) {
        reason = FileFailureReason(errno, path);
        ok = false;
        break;
      }
      if (got == 0) break;
      // Checked on every chunk, because a file may grow after its size was checked on opening:
      // with a 1 MiB limit, growth past 1048576 bytes stops the read.
      if (bytes.size() + static_cast<size_t>(got) > limit) {
        reason = "it is larger than " + SizeText(limit);
        ok = false;
        break;
      }
      bytes.insert(bytes.end(), chunk, chunk + got);
    }
  } catch (const std::bad_alloc&) {
    // Either the reserve or the insert may throw this.
    reason = "there is not enough memory for it";
    ok = false;
  }
  file.Close();
  // Swapping with an empty container also frees the memory, so bytes is empty after any failure.
  if (!ok) Bytes().swap(bytes);
  // Cleared on every path that got as far as opening the file, so errno is set only by a failed
  // open.
  errno = 0;
  return ok;
}

}  // namespace

std::string FileFailureReason(int number, const std::string& path) {
  if (number == ENOSPC) return "the disk holding " + DiskHolding(path) + " is full";
#ifdef EDQUOT
  if (number == EDQUOT)
    return "your share of the disk holding " + DiskHolding(path) + " is used up";
#endif
  return ErrorText(number);
}

SystemFile OpenRegularFile(const std::string& path, std::uint64_t limit, std::string& reason) {
  SystemFile file = SystemFile::OpenToRead(path);
  if (!file.IsOpen()) {
    // Saved before the reason is built and restored after it, so the caller still sees the open's
    // errno.
    const int number = errno;
    reason = FileFailureReason(number, path);
    errno = number;
    return file;
  }
  const FileFacts facts = file.Facts();
  if (facts.kind == FileKind::kMissing) {
    reason = FileFailureReason(errno, path);
  } else if (facts.kind != FileKind::kRegular) {
    reason = facts.kind == FileKind::kFolder ? "it is a folder" : "it is not a regular file";
  } else if (facts.size > limit) {
    reason = "it is larger than " + SizeText(limit);
  } else {
    return file;
  }
  // Returning a closed file with errno 0 tells the caller the file was refused, not missing.
  file.Close();
  errno = 0;
  return file;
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
  // Removes any earlier temporary that was never committed before starting again.
  Abandon();
  target_ = links == LinkAtTarget::kFollow ? FollowLinks(path) : path;
  failure_ = 0;
  for (int attempt = 0; attempt < 100; ++attempt) {
    temporary_ = TemporaryName(target_);
    file_ = SystemFile::CreateNew(temporary_);
    // CreateNew fails on a name that is already taken, so only EEXIST retries; each retry draws a
    // new counter value, up to 100 names.
    if (file_.IsOpen() || errno != EEXIST) break;
  }
  if (!file_.IsOpen()) {
    reason = FileFailureReason(errno, temporary_);
    temporary_.clear();
    return false;
  }
  file_.TakePermissionsOf(target_);
  return true;
}

bool FileReplacement::Write(std::string_view bytes) {
  if (!file_.IsOpen()) return false;
  // Only the first failure is kept; every write after it is skipped.
  if (failure_ == 0 && !file_.WriteAll(bytes.data(), bytes.size())) failure_ = errno;
  return failure_ == 0;
}

bool FileReplacement::Commit(std::string& reason) {
  if (!file_.IsOpen()) {
    reason = "nothing was begun";
    return false;
  }
  // Sync, then close, then rename: the target is replaced only once every byte is on the disk, and
  // the first failing step gives the reason.
  int failure = failure_;
  if (failure == 0 && !file_.Sync()) failure = errno;
  if (!file_.Close() && failure == 0) failure = errno;
  if (failure == 0 && !MoveIntoPlace(temporary_, target_)) failure = errno;
  if (failure != 0) {
    reason = FileFailureReason(failure, target_);
    Abandon();
    return false;
  }
  // Cleared so the destructor's Abandon does not remove anything under that name once the file has
  // taken the target's place.
  temporary_.clear();
  SyncFolder(FolderOf(target_));
  return true;
}

void FileReplacement::Abandon() {
  file_.Close();
  if (!temporary_.empty()) RemoveFile(temporary_);
  temporary_.clear();
}

bool ReplaceFile(const std::string& path, std::string_view bytes, LinkAtTarget links,
                 std::string& reason) {
  FileReplacement replacement;
  if (!replacement.Begin(path, links, reason)) return false;
  // The result is not needed here: a failed write stays in failure_ and Commit reports it.
  replacement.Write(bytes);
  return replacement.Commit(reason);
}
