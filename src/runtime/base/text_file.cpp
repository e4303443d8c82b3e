/*
 * Keeps open text streams in one numbered table, reached by caller numbers or handles, and also
 * wraps a single stream in the movable TextFile. Both paths resolve the name first and record why
 * the last open, create or close failed, reads and writes apart. Closing a stream that writes
 * overwrites the write failure, so LastWriteFailure reflects the latest creation or close of a
 * written file.
 */
#include "runtime/base/text_file.h"

#include <utility>

#include "runtime/base/numbered_table.h"
#include "runtime/base/path_resolve.h"
#include "runtime/base/text_file_stream.h"

namespace {

// A function-local static, built on the first call.
NumberedTable<TextFileStream>& Files() {
  static NumberedTable<TextFileStream> files;
  return files;
}

// A null stream stores nothing and gives 0; otherwise Put gives a handle for -1 or 1 for a caller
// number.
int Store(int file, std::unique_ptr<TextFileStream> stream) {
  if (!stream) return 0;
  return Files().Put(file, std::move(stream));
}

std::string& WriteFailure() {
  static std::string failure;
  return failure;
}

std::string& ReadFailure() {
  static std::string failure;
  return failure;
}

}  // namespace

std::string LastWriteFailure() { return WriteFailure(); }
std::string LastReadFailure() { return ReadFailure(); }

void InitFileTable() { Files().Clear(); }

void CloseAllFiles() { Files().Clear(); }

// A number in use is closed before the new file opens, so reopening the name just written
// sees the new contents.
int OpenTextForRead(int file, const std::string& name) {
  if (file != -1) Files().Remove(file);
  std::unique_ptr<TextFileStream> stream = TextFileStream::OpenForRead(ResolvePath(name));
  // Cleared on success, so the failure text describes only the latest open.
  ReadFailure() = stream ? "" : TextFileStream::LastFailure();
  return Store(file, std::move(stream));
}

int CreateTextFile(int file, const std::string& name) {
  if (file != -1) Files().Remove(file);
  std::unique_ptr<TextFileStream> stream = TextFileStream::CreateForWrite(ResolvePath(name));
  WriteFailure() = stream ? "" : TextFileStream::LastFailure();
  return Store(file, std::move(stream));
}

bool WriteWholeTextFile(const std::string& name, const std::string& bytes, std::string& why) {
  std::unique_ptr<TextFileStream> stream = TextFileStream::CreateForWrite(ResolvePath(name));
  if (!stream) {
    why = TextFileStream::LastFailure();
    return false;
  }
  // Close runs even when writing failed, and only both succeeding counts; the stream's failure
  // text may be empty, hence the fallback wording.
  const bool handed = stream->WriteBytes(bytes);
  if (stream->Close() && handed) return true;
  why = TextFileStream::LastFailure();
  if (why.empty()) why = "it could not be written";
  return false;
}

std::string ReadTextLine(int file) {
  // A missing number or handle reads as empty text.
  return Files().Use(file, std::string(), [](TextFileStream& f) { return f.ReadLine(); });
}

int WriteTextLine(int file, const std::string& text) {
  return Files().Use(file, 0, [&](TextFileStream& f) { return f.WriteLine(text); });
}

int AtEndOfFile(int file) {
  return Files().Use(file, 0, [](TextFileStream& f) { return f.AtEnd() ? 1 : 0; });
}

int CloseTextFile(int file) {
  // Taken out of the table first, so Close runs outside the table's lock; an unknown number gives
  // 0.
  std::unique_ptr<TextFileStream> stream = Files().Take(file);
  if (!stream) return 0;
  const bool closed = stream->Close();
  // Only a stream that writes updates the write failure; closing a read stream leaves it as it
  // was.
  if (stream->Writes()) WriteFailure() = closed ? "" : TextFileStream::LastFailure();
  return closed ? 1 : 0;
}

std::string LastFileFailure() { return TextFileStream::LastFailure(); }

// 1 just when an entry exists for the number or handle.
int FileIsOpen(int file) {
  return Files().Use(file, 0, [](TextFileStream&) { return 1; });
}

TextFile::TextFile() = default;
TextFile::TextFile(std::unique_ptr<TextFileStream> stream) : stream_(std::move(stream)) {}
TextFile::TextFile(TextFile&&) noexcept = default;
TextFile& TextFile::operator=(TextFile&&) noexcept = default;
TextFile::~TextFile() = default;

TextFile TextFile::OpenForRead(const std::string& name) {
  std::unique_ptr<TextFileStream> stream = TextFileStream::OpenForRead(ResolvePath(name));
  ReadFailure() = stream ? "" : TextFileStream::LastFailure();
  return TextFile(std::move(stream));
}

TextFile TextFile::Create(const std::string& name) {
  std::unique_ptr<TextFileStream> stream = TextFileStream::CreateForWrite(ResolvePath(name));
  WriteFailure() = stream ? "" : TextFileStream::LastFailure();
  return TextFile(std::move(stream));
}

std::string TextFile::ReadLine() { return stream_ ? stream_->ReadLine() : std::string(); }

int TextFile::WriteLine(const std::string& text) { return stream_ ? stream_->WriteLine(text) : 0; }

// An empty TextFile (failed to open, moved from or closed) reads as at its end, so a read loop
// stops at once.
bool TextFile::AtEnd() { return !stream_ || stream_->AtEnd(); }

bool TextFile::Close() {
  // The stream is moved out first, so a second Close returns false and the TextFile is empty
  // afterwards.
  std::unique_ptr<TextFileStream> stream = std::move(stream_);
  if (!stream) return false;
  const bool closed = stream->Close();
  if (stream->Writes()) WriteFailure() = closed ? "" : TextFileStream::LastFailure();
  return closed;
}
