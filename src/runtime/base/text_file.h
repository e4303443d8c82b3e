#pragma once
// Numbered text files read and written line by line, through a 4096-byte buffer.
// Names may use "\" and any letter case; see path_resolve.h.
//
// Writing never leaves a file half-written: CreateTextFile writes to a temporary file in
// the target's directory, and CloseTextFile (or CloseAllFiles, or reusing the number)
// renames it over the target once every byte is on disk. Until then, and for good when a
// write fails or the program dies, the target keeps its old contents. An existing file
// that the user may not write (read-only, or someone else's) is never replaced: creating
// it fails, and so is a file outside the directory writes are confined to
// (write_confinement.h). A file made for writing reads as empty; a file opened for reading
// takes no writes. Only regular files of bounded size and line length are read
// (text_file_stream.h).
#include <memory>
#include <string>

class TextFileStream;

void InitFileTable();
int OpenTextForRead(int file, const std::string& name);  // handle / non-zero, 0 on failure
int CreateTextFile(int file, const std::string& name);   // handle / non-zero, 0 on failure
std::string ReadTextLine(int file);                      // "" at end of file
int WriteTextLine(int file, const std::string& text);    // text + "\r\n"; bytes handed over
int AtEndOfFile(int file);                               // non-zero when no byte is left
// 1 when the file was there and, for a file made for writing, every byte reached the
// disk and the file took the target's place; 0 otherwise (the target then kept its old
// contents).
int CloseTextFile(int file);
// Why the last CreateTextFile, or CloseTextFile of a file made for writing, failed: the
// system's reason in words ("No space left on device", "Read-only file system"), or ours
// ("the file belongs to another user"); empty when the last of them succeeded.
std::string LastWriteFailure();
// Why the last OpenTextForRead failed, in words ("No such file or directory", "it is a
// folder"); empty when it succeeded.
std::string LastReadFailure();
int FileIsOpen(int file);
// Why the last OpenTextForRead, CreateTextFile or CloseTextFile on this thread that failed
// did so, in words a person can act on ("the disk holding /home is full").
std::string LastFileFailure();
void CloseAllFiles();
// The whole text of a file written at once, by the rules of CreateTextFile and CloseTextFile,
// without a file number: the one way a write off the main loop's thread writes a text file.
// True when every byte took the target's place; otherwise false with the reason in `why`.
bool WriteWholeTextFile(const std::string& name, const std::string& bytes, std::string& why);
std::string CurrentDirectoryPath();  // always ends in "\"

// One text file held by the code that opened it, closed when it goes out of scope: the rules
// of the numbered files (the same failure texts for LastReadFailure and LastWriteFailure, the
// same writing into place on closing) without a number that outlives its user.
class TextFile {
 public:
  static TextFile OpenForRead(const std::string& name);
  static TextFile Create(const std::string& name);

  TextFile();
  TextFile(TextFile&&) noexcept;
  TextFile& operator=(TextFile&&) noexcept;
  ~TextFile();  // closes, as Close does

  explicit operator bool() const { return stream_ != nullptr; }
  std::string ReadLine();                  // "" at end of file, or when no file is open
  int WriteLine(const std::string& text);  // text + "\r\n"; bytes handed over
  bool AtEnd();                            // true when no byte is left, or no file is open
  // True when the file was open and, for a file made for writing, every byte reached the
  // disk and the file took the target's place (else the target kept its old contents).
  bool Close();

 private:
  explicit TextFile(std::unique_ptr<TextFileStream> stream);
  std::unique_ptr<TextFileStream> stream_;
};
