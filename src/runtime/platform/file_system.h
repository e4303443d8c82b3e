#pragma once
// What the operating system knows of a file or folder, and the folders themselves. Paths are
// the system's: "/" separators (Windows takes them too) and, on Windows, UTF-8 text. Every
// failure is told as an errno number (<cerrno>), so the callers word it one way everywhere.
#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

// A path of the program as std::filesystem takes it. Given a narrow string, std::filesystem
// reads it in the system's narrow encoding, which on Windows is not UTF-8 (MinGW's library
// takes it byte by byte there): every path the program hands it goes through here. The way
// back, path.string(), gives UTF-8 on every system.
std::filesystem::path FilesystemPath(const std::string& path);

// Whether the file system takes a name in any letter case as the same name (Windows).
extern const bool kNamesIgnoreCase;

enum class FileKind { kMissing, kRegular, kFolder, kLink, kFifo, kDevice, kSocket, kOther };

struct FileFacts {
  FileKind kind = FileKind::kMissing;
  std::uint64_t size = 0;
  std::int64_t modifiedNanoseconds = 0;  // since the epoch
  // Together they name the file itself, whatever path leads to it.
  std::uint64_t volume = 0;
  std::uint64_t identity = 0;
  bool operator==(const FileFacts&) const = default;
};

// What separates a path's parts: "/", and on Windows "\" too, which the paths that
// std::filesystem puts together there have.
extern const char kFolderSeparators[];
// The folder a path names a file in: "." when it names none, "/" for the root's own.
std::string FolderOf(const std::string& path);
// The path's last part, the name of the file in FolderOf(path).
std::string NameOf(const std::string& path);

// Through any links at the path.
FileFacts FactsOf(const std::string& path);
// Of the path itself: a link is kLink.
FileFacts FactsOfItself(const std::string& path);

// The names in the folder ("" is the current one), "." and ".." left out, in the system's
// order. False when the folder cannot be read.
bool ListFolder(const std::string& folder, std::vector<std::string>& names);

// The absolute path with every link and "." or ".." resolved; empty when the path does not
// exist or cannot be resolved.
std::string RealPath(const std::string& path);
// What the link at `path` points to, as written in it; empty when it is no link.
std::string LinkText(const std::string& path);
// Whether a link's text is a path from the root (rather than from the link's folder).
bool IsAbsolutePath(const std::string& path);

// 0, or why the folder could not be made (EEXIST when something is there already).
int MakeFolder(const std::string& path);

// 0 when this user may write the existing file (or make files in the existing folder);
// otherwise why not (EACCES, EROFS, ENOENT...).
int WriteAccess(const std::string& path);
// Whether the file belongs to someone other than the user running the program.
bool OwnedByAnotherUser(const std::string& path);

// The highest folder above `path` on the same disk (its mount point, or its drive).
std::string DiskHolding(const std::string& path);

// The working directory ("/" separators); empty when it is gone.
std::string CurrentFolder();
// 0, or why the folder cannot become the working directory.
int EnterFolder(const std::string& path);

// The system's words for an errno number.
std::string ErrorText(int number);
