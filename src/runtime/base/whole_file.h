#pragma once
// The one way the program reads a whole file and replaces a file. Paths are the system's
// ("/" separators, as path_resolve.h makes them); nothing here resolves letter case.
//
// Reading takes only a regular file, opened without blocking (a FIFO never hangs the
// program), of at most the size the caller allows (a device such as /dev/zero, or a file
// linked to one, never runs away). A refused or failed read gives one reason a person can
// act on: "it is a folder", "it is not a regular file", "it is larger than 1 MiB", or the
// system's own words ("No such file or directory").
//
// Replacing never leaves a file half-written: the bytes go to a new file beside the target,
// made under a name no one else holds (O_EXCL, so a link planted there is never written
// through), which is synced to the disk and renamed over the target; then the folder is
// synced too. The target keeps its permissions. A link at the target is replaced by the
// new file unless the caller asks for it to be followed (the player's own settings, which
// dotfile managers keep as links); data-set files never are (write_confinement.h stays
// their gate). A full disk is reported as such, naming the disk.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "runtime/platform/system_file.h"

constexpr std::uint64_t kKibibyte = 1024;
constexpr std::uint64_t kMebibyte = 1024 * kKibibyte;

// Reads the file's bytes. False, with the reason and `bytes` left empty, when the path is
// not a readable regular file of at most `limit` bytes (or memory runs out); errno is
// then the failed open's (ENOENT: there is no such file), or 0.
bool ReadWholeFile(const std::string& path, std::uint64_t limit, std::string& bytes,
                   std::string& reason);
bool ReadWholeFile(const std::string& path, std::uint64_t limit, std::vector<std::uint8_t>& bytes,
                   std::string& reason);

// Opens a regular file of at most `limit` bytes for reading, by the rules above, for a
// reader that goes through it piece by piece; the open file, or a closed one with the reason;
// errno is then the failed open's, or 0 when the file opened but was refused.
SystemFile OpenRegularFile(const std::string& path, std::uint64_t limit, std::string& reason);

enum class LinkAtTarget { kReplace, kFollow };

// One replacement of a file in progress: Begin, any number of Write, then Commit. Dropped
// without Commit (or after a failed Write), the new file is removed and the target stays
// as it was.
class FileReplacement {
 public:
  FileReplacement() = default;
  ~FileReplacement();
  FileReplacement(const FileReplacement&) = delete;
  FileReplacement& operator=(const FileReplacement&) = delete;

  // Makes the new file beside the target; false with the reason when it cannot be made.
  bool Begin(const std::string& path, LinkAtTarget links, std::string& reason);
  // False once any write failed; Commit then says why.
  bool Write(std::string_view bytes);
  // Puts the new file in the target's place once every byte is on the disk; false with
  // the reason otherwise (the target then keeps its old contents).
  bool Commit(std::string& reason);
  void Abandon();

  // The file that is replaced: the path given, or the file a followed link leads to.
  const std::string& Target() const { return target_; }
  // The new file beside it, until Commit or Abandon.
  const std::string& Temporary() const { return temporary_; }

 private:
  SystemFile file_;
  int failure_ = 0;  // errno of the first failed write
  std::string target_;
  std::string temporary_;
};

// Begin, Write and Commit in one.
bool ReplaceFile(const std::string& path, std::string_view bytes, LinkAtTarget links,
                 std::string& reason);

// The system's words for errno `number`, except that a full disk names the disk that holds
// `path` ("the disk holding /home is full").
std::string FileFailureReason(int number, const std::string& path);
