#pragma once
// Where the program may write. Data sets come from anyone, and a file the program rewrites
// (credits, generated lists and descriptors, their backups, the editor's world files, the
// recovery file, imported worlds) must never land outside the data directory, whatever
// links or ".." the data set uses. Reading is not confined: data sets share pictures
// through links and "..".
//
// Every file the runtime creates or replaces is checked here first (the text file layer
// does it for CreateTextFile and KeepBackupCopy); code that writes a file by other means
// asks MayWriteFile before it opens anything.
#include <string>

// From now on files are written only inside this directory (its real path, links
// resolved). Empty: no confinement, as before the program chose its data directory.
void ConfineWritesTo(const std::string& directory);
// The real path writes are confined to; empty when there is none.
std::string WriteConfinementRoot();

// Confines writes to a directory for as long as it lives (a command working on a data set or
// a maps folder it was given); the confinement before comes back after.
class WriteConfinementVisit {
 public:
  explicit WriteConfinementVisit(const std::string& directory) : before_(WriteConfinementRoot()) {
    ConfineWritesTo(directory);
  }
  ~WriteConfinementVisit() { ConfineWritesTo(before_); }
  WriteConfinementVisit(const WriteConfinementVisit&) = delete;
  WriteConfinementVisit& operator=(const WriteConfinementVisit&) = delete;

 private:
  std::string before_;
};

// Confines the writes of the thread that makes it, and of no other, to a directory for as
// long as it lives: a write off the main loop's thread that goes to a folder of its own (the
// editor's work kept outside the data set) while the other threads keep the program's root.
class ThreadWriteConfinement {
 public:
  explicit ThreadWriteConfinement(const std::string& directory);
  ~ThreadWriteConfinement();
  ThreadWriteConfinement(const ThreadWriteConfinement&) = delete;
  ThreadWriteConfinement& operator=(const ThreadWriteConfinement&) = delete;

 private:
  bool hadBefore_;
  std::string before_;
};

// Why a file at this path (as the file layer resolves names: "/" separators, see
// path_resolve.h) may not be written below root; empty when it may. Refused: a path whose
// directory lies outside root (through "..", an absolute path or a folder link), a link at
// the file itself that leads outside root or nowhere, and a special file (FIFO, device,
// folder). A link at the file that leads inside root is allowed: the write replaces the
// link itself and the file it pointed to stays as it was.
std::string WriteRefusal(const std::string& root, const std::string& path);

// True when the file may be written under the confinement root; otherwise false, after one
// line on standard error naming the file and the reason.
bool MayWriteFile(const std::string& path);
