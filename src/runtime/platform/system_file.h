#pragma once
// One open file of the system, and the few moves the file layer makes with files. Paths as
// file_system.h has them. Failures set errno, as the callers read it.
#include <cstddef>
#include <cstdint>
#include <string>

#include "runtime/platform/file_system.h"

class SystemFile {
 public:
  SystemFile() = default;
  ~SystemFile();
  SystemFile(SystemFile&& other) noexcept;
  SystemFile& operator=(SystemFile&& other) noexcept;
  SystemFile(const SystemFile&) = delete;
  SystemFile& operator=(const SystemFile&) = delete;

  // For reading, without ever blocking on the open itself (a FIFO opens at once); a regular
  // file is then read as any other. Facts() tells what was opened.
  static SystemFile OpenToRead(const std::string& path);
  // A new file that no one holds yet: fails (EEXIST) when anything is at the path, a link
  // included, so a link planted there is never written through.
  static SystemFile CreateNew(const std::string& path);
  // Truncated or made, never through a link at the path itself.
  static SystemFile OpenInPlace(const std::string& path);
  // Truncated or made, through links; refused at once when it is a FIFO without a reader.
  static SystemFile OpenToWrite(const std::string& path);
  // Opened or made for holding a lock, never through a link, readable by this user only.
  static SystemFile OpenToLock(const std::string& path);

  bool IsOpen() const;
  FileFacts Facts() const;
  // Bytes read, 0 at the end, -1 on failure (never because a signal came).
  long long Read(void* into, std::size_t size);
  // True when every byte was written.
  bool WriteAll(const void* bytes, std::size_t size);
  // A file that is no regular file (a pipe, whose reader may stop reading) from now on takes
  // writes without ever waiting: true when it does so (on Windows writes still wait).
  bool StopWaitingOnWrites();
  // What such a file takes now: bytes written, 0 when it takes none, -1 on failure.
  long long WriteSome(const void* bytes, std::size_t size);
  // Waits at most `milliseconds` for the file to take writes again; false when it does not.
  bool WaitUntilWritable(int milliseconds);
  // The next read starts `offset` bytes into the file.
  bool SeekTo(std::uint64_t offset);
  // Every byte written is on the disk.
  bool Sync();
  // The permissions of the file at `path`, when it is a regular file, become this one's.
  void TakePermissionsOf(const std::string& path);
  // Holds the lock on the whole file (released when the file closes); `wait` false: only
  // when no one else holds it.
  bool Lock(bool wait);
  // False when the close failed (a write that the system held back failed).
  bool Close();

 private:
  // A descriptor, or a Windows handle's value; -1 when closed.
  long long handle_ = -1;
};

// The file at `temporary` takes the place of `target`, at once for anyone who opens it.
bool MoveIntoPlace(const std::string& temporary, const std::string& target);
bool RemoveFile(const std::string& path);
// The folder's entries (a rename into it) are on the disk; false when the system says no.
bool SyncFolder(const std::string& folder);
// A number no other running process has, for names of temporary files.
unsigned long ProcessNumber();
