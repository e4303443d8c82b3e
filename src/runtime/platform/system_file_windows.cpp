#include "runtime/platform/system_file.h"

#include "runtime/platform/handle_facts_windows.h"

#include <cstdint>
#include <limits>

namespace {

constexpr DWORD kShareAll = FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE;

long long ValueOf(HANDLE handle) {
  if (handle == INVALID_HANDLE_VALUE) {
    NoteLastError();
    return -1;
  }
  return static_cast<long long>(reinterpret_cast<std::intptr_t>(handle));
}

long long Opened(const std::string& path, DWORD access, DWORD share, DWORD disposition,
                 DWORD flags) {
  return ValueOf(CreateFileW(WidePath(path).c_str(), access, share, nullptr, disposition,
                             FILE_ATTRIBUTE_NORMAL | flags, nullptr));
}

// Emptied once opened: CREATE_ALWAYS would refuse a hidden file and drop its attributes.
bool Truncated(long long handle) {
  if (handle < 0) return false;
  LARGE_INTEGER start{};
  if (SetFilePointerEx(HandleOf(handle), start, nullptr, FILE_BEGIN) &&
      SetEndOfFile(HandleOf(handle)))
    return true;
  NoteLastError();
  return false;
}

}  // namespace

// Folders open too, so that the file layer can say "it is a folder".
SystemFile SystemFile::OpenToRead(const std::string& path) {
  SystemFile file;
  file.handle_ = Opened(path, GENERIC_READ, kShareAll, OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS);
  return file;
}

// CREATE_NEW fails on anything at the path, a link that leads nowhere included.
SystemFile SystemFile::CreateNew(const std::string& path) {
  SystemFile file;
  file.handle_ = Opened(path, GENERIC_WRITE, FILE_SHARE_READ, CREATE_NEW,
                        FILE_FLAG_OPEN_REPARSE_POINT);
  return file;
}

SystemFile SystemFile::OpenInPlace(const std::string& path) {
  SystemFile file;
  if (FactsOfItself(path).kind == FileKind::kLink) {
    errno = ELOOP;
    return file;
  }
  file.handle_ = Opened(path, GENERIC_WRITE, FILE_SHARE_READ, OPEN_ALWAYS,
                        FILE_FLAG_OPEN_REPARSE_POINT);
  if (file.handle_ >= 0 && !Truncated(file.handle_)) file.Close();
  return file;
}

SystemFile SystemFile::OpenToWrite(const std::string& path) {
  SystemFile file;
  file.handle_ = Opened(path, GENERIC_WRITE, FILE_SHARE_READ, OPEN_ALWAYS, 0);
  if (file.handle_ >= 0 && !Truncated(file.handle_)) file.Close();
  return file;
}

SystemFile SystemFile::OpenToLock(const std::string& path) {
  SystemFile file;
  file.handle_ = Opened(path, GENERIC_READ | GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE,
                        OPEN_ALWAYS, FILE_FLAG_OPEN_REPARSE_POINT);
  return file;
}

bool SystemFile::IsOpen() const { return handle_ >= 0; }

FileFacts SystemFile::Facts() const {
  return handle_ < 0 ? FileFacts{} : FactsOfHandle(HandleOf(handle_), false);
}

long long SystemFile::Read(void* into, std::size_t size) {
  DWORD got = 0;
  const DWORD asked = size > 0x40000000u ? 0x40000000u : static_cast<DWORD>(size);
  if (ReadFile(HandleOf(handle_), into, asked, &got, nullptr)) return got;
  // The writer of a pipe closing is the end of what it sends.
  if (GetLastError() == ERROR_BROKEN_PIPE) return 0;
  NoteLastError();
  return -1;
}

bool SystemFile::WriteAll(const void* bytes, std::size_t size) {
  const char* at = static_cast<const char*>(bytes);
  while (size > 0) {
    const DWORD asked = size > 0x40000000u ? 0x40000000u : static_cast<DWORD>(size);
    DWORD put = 0;
    if (!WriteFile(HandleOf(handle_), at, asked, &put, nullptr)) {
      NoteLastError();
      return false;
    }
    if (put == 0) {
      errno = EIO;
      return false;
    }
    at += put;
    size -= put;
  }
  return true;
}

bool SystemFile::StopWaitingOnWrites() { return false; }

long long SystemFile::WriteSome(const void* bytes, std::size_t size) {
  return WriteAll(bytes, size) ? static_cast<long long>(size) : -1;
}

bool SystemFile::WaitUntilWritable(int) { return true; }

bool SystemFile::SeekTo(std::uint64_t offset) {
  if (offset > static_cast<std::uint64_t>(std::numeric_limits<LONGLONG>::max())) {
    errno = EINVAL;
    return false;
  }
  LARGE_INTEGER at{};
  at.QuadPart = static_cast<LONGLONG>(offset);
  if (SetFilePointerEx(HandleOf(handle_), at, nullptr, FILE_BEGIN)) return true;
  NoteLastError();
  return false;
}

bool SystemFile::Sync() {
  if (FlushFileBuffers(HandleOf(handle_))) return true;
  NoteLastError();
  return false;
}

// A new file takes its access list from its folder, as the file it replaces did; the
// read-only attribute is never carried over, since a read-only file is never replaced.
void SystemFile::TakePermissionsOf(const std::string&) {}

bool SystemFile::Lock(bool wait) {
  OVERLAPPED whole{};
  const DWORD flags = LOCKFILE_EXCLUSIVE_LOCK | (wait ? 0 : LOCKFILE_FAIL_IMMEDIATELY);
  if (LockFileEx(HandleOf(handle_), flags, 0, MAXDWORD, MAXDWORD, &whole)) return true;
  NoteLastError();
  return false;
}

bool SystemFile::Close() {
  if (handle_ < 0) return true;
  const bool closed = CloseHandle(HandleOf(handle_)) != 0;
  if (!closed) NoteLastError();
  handle_ = -1;
  return closed;
}

// MoveFileExW replaces the target in one step on NTFS. A virus scanner or the search
// indexer may hold the target open for a moment, so a refused replace is tried a few times.
bool MoveIntoPlace(const std::string& temporary, const std::string& target) {
  const std::wstring from = WidePath(temporary), to = WidePath(target);
  for (int attempt = 0;; ++attempt) {
    if (MoveFileExW(from.c_str(), to.c_str(), MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH))
      return true;
    const DWORD error = GetLastError();
    if (attempt == 4 || (error != ERROR_ACCESS_DENIED && error != ERROR_SHARING_VIOLATION)) {
      // Windows says "access denied" of a folder in the way; the words are POSIX's.
      errno = error == ERROR_ACCESS_DENIED && FactsOf(target).kind == FileKind::kFolder
                  ? EISDIR
                  : ErrnoOf(error);
      return false;
    }
    Sleep(50);
  }
}

bool RemoveFile(const std::string& path) {
  if (DeleteFileW(WidePath(path).c_str())) return true;
  NoteLastError();
  return false;
}

unsigned long ProcessNumber() { return GetCurrentProcessId(); }
