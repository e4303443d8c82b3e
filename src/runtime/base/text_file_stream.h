#pragma once
// One open text file: line reading and writing through a 4096-byte buffer.
//
// A file made for writing is never left half-written. Its bytes go to a temporary file
// beside the target, which replaces the target only when the file is closed and every
// byte has reached the disk. Until then, and for good if a write fails or the program
// dies, the target keeps its previous contents. Only when no temporary file can be made
// in that directory (say it is read-only but the file itself is writable) is the target
// truncated and written in place. An existing target that this user may not write is
// never replaced. Nothing is written where write_confinement.h forbids it, and a link at
// the target is never followed: the new file takes the link's own place.
//
// Only a regular file is read, and only one of at most 256 MiB without a line longer than
// 1 MiB; any other counts as missing, after a line on standard error.
#include <array>
#include <memory>
#include <string>

#include "runtime/base/whole_file.h"

class TextFileStream {
 public:
  static constexpr size_t kBufferSize = 4096;
  static constexpr long long kLongestFile = 256ll * 1024 * 1024;
  static constexpr size_t kLongestLine = size_t{1024} * 1024;

  // nullptr when the path is not an existing, readable, regular file of bounded size and
  // line length.
  static std::unique_ptr<TextFileStream> OpenForRead(const std::string& path);
  // nullptr when the file can be neither made nor truncated, exists and may not be written
  // by this user, or may not be written here at all (write_confinement.h).
  static std::unique_ptr<TextFileStream> CreateForWrite(const std::string& name);

  ~TextFileStream();  // closes, as Close does
  TextFileStream(const TextFileStream&) = delete;
  TextFileStream& operator=(const TextFileStream&) = delete;

  // The bytes up to the next CR, LF, CR LF or NUL, which is consumed; at end of file the
  // bytes read so far. A file made for writing reads as empty.
  std::string ReadLine();
  // True when no byte is left to read (always for a file made for writing).
  bool AtEnd();
  // Hands text + CR LF to the file; the byte count handed over, 0 for a file opened for
  // reading. A failure to write shows at Close.
  int WriteLine(const std::string& text);
  // Hands the bytes over as they are, without a line end; false once a write has failed.
  bool WriteBytes(const std::string& bytes);
  // Writes what is pending and closes; for a new file, puts it in place of the target.
  // False when any write failed (the target then keeps its old contents).
  bool Close();
  bool Writes() const { return mode_ == Mode::kWrite; }

  // Why the last open, creation or close on this thread that failed did so.
  static std::string& LastFailure();

 private:
  enum class Mode { kRead, kWrite };
  TextFileStream(SystemFile file, Mode mode, std::string targetPath);

  bool Refill();
  void Append(const char* data, size_t size);
  void Flush();
  void WriteThrough(const char* data, size_t size);

  SystemFile file_;  // reading, or writing in place; closed while replacing
  Mode mode_;
  FileReplacement replacement_;
  std::string targetPath_;
  bool closed_ = false;
  bool failed_ = false;
  std::string failure_;
  size_t pos_ = 0;   // reading: next unread byte; writing: unused
  size_t fill_ = 0;  // bytes in the buffer
  std::array<char, kBufferSize> buffer_;
};
