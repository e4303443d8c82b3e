#include "runtime/platform/file_system.h"

#include "runtime/platform/handle_facts_windows.h"

#include <cstring>

namespace {

// Only the file's attributes are asked for, so a file another program holds open is still
// looked at; folders open too (FILE_FLAG_BACKUP_SEMANTICS).
HANDLE OpenToLookAt(const std::string& path, bool linkItself) {
  const DWORD flags = FILE_FLAG_BACKUP_SEMANTICS | (linkItself ? FILE_FLAG_OPEN_REPARSE_POINT : 0);
  return CreateFileW(WidePath(path).c_str(), FILE_READ_ATTRIBUTES,
                     FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr, OPEN_EXISTING,
                     flags, nullptr);
}

FileFacts Facts(const std::string& path, bool linkItself) {
  HANDLE handle = OpenToLookAt(path, linkItself);
  if (handle == INVALID_HANDLE_VALUE) {
    NoteLastError();
    return {};
  }
  const FileFacts facts = FactsOfHandle(handle, linkItself);
  CloseHandle(handle);
  return facts;
}

std::string FinalPath(HANDLE handle) {
  std::wstring path(MAX_PATH, L'\0');
  for (;;) {
    const DWORD length = GetFinalPathNameByHandleW(handle, path.data(),
                                                   static_cast<DWORD>(path.size()),
                                                   FILE_NAME_NORMALIZED | VOLUME_NAME_DOS);
    if (length == 0) return {};
    if (length < path.size()) {
      path.resize(length);
      return NarrowPath(path);
    }
    path.resize(length + 1);
  }
}

}  // namespace

std::filesystem::path FilesystemPath(const std::string& path) {
  return std::filesystem::path(WideText(path));
}

const char kFolderSeparators[] = "/\\";
const bool kNamesIgnoreCase = true;

FileFacts FactsOf(const std::string& path) { return Facts(path, false); }

FileFacts FactsOfItself(const std::string& path) { return Facts(path, true); }

bool ListFolder(const std::string& folder, std::vector<std::string>& names) {
  const std::wstring search = WidePath(folder.empty() ? "." : folder) + L"\\*";
  WIN32_FIND_DATAW found;
  HANDLE find = FindFirstFileExW(search.c_str(), FindExInfoBasic, &found, FindExSearchNameMatch,
                                 nullptr, 0);
  if (find == INVALID_HANDLE_VALUE) {
    // An empty folder still has "." and ".."; only a folder that cannot be read ends up here.
    NoteLastError();
    return false;
  }
  do {
    const std::string name = NarrowText(found.cFileName, std::wcslen(found.cFileName));
    if (name != "." && name != "..") names.push_back(name);
  } while (FindNextFileW(find, &found));
  FindClose(find);
  return true;
}

std::string RealPath(const std::string& path) {
  HANDLE handle = OpenToLookAt(path.empty() ? "." : path, false);
  if (handle == INVALID_HANDLE_VALUE) return {};
  std::string real = FinalPath(handle);
  CloseHandle(handle);
  return real;
}

// Windows keeps a link's target in a reparse buffer whose layout its user headers do not
// declare; where the link leads, when that exists, is what the file layer needs of it.
std::string LinkText(const std::string& path) {
  if (FactsOfItself(path).kind != FileKind::kLink) return {};
  return RealPath(path);
}

bool IsAbsolutePath(const std::string& path) {
  if (path.size() >= 3 && path[1] == ':' && (path[2] == '/' || path[2] == '\\')) return true;
  return !path.empty() && (path[0] == '/' || path[0] == '\\');
}

int MakeFolder(const std::string& path) {
  if (CreateDirectoryW(WidePath(path).c_str(), nullptr)) return 0;
  return ErrnoOf(GetLastError());
}

// The read-only attribute and the access lists both count: the file (or the folder, for
// making files in it) is opened for writing, which changes nothing in it.
int WriteAccess(const std::string& path) {
  const bool folder = FactsOf(path).kind == FileKind::kFolder;
  // The read-only attribute of a file binds every user, administrators too; said here, as
  // Wine run by root would open the file anyway. (A folder's means nothing to writes.)
  const DWORD attributes = GetFileAttributesW(WidePath(path).c_str());
  if (!folder && attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_READONLY))
    return EACCES;
  const DWORD access = folder ? FILE_ADD_FILE : GENERIC_WRITE;
  HANDLE handle = CreateFileW(WidePath(path).c_str(), access,
                              FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                              OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS, nullptr);
  if (handle == INVALID_HANDLE_VALUE) return ErrnoOf(GetLastError());
  CloseHandle(handle);
  return 0;
}

// Windows' files are shared through access lists, not owners: a file this user may not
// write is "read-only" to the words above.
bool OwnedByAnotherUser(const std::string&) { return false; }

std::string DiskHolding(const std::string& path) {
  wchar_t volume[MAX_PATH + 1];
  if (!GetVolumePathNameW(WidePath(path).c_str(), volume, MAX_PATH + 1)) return path;
  return NarrowPath(volume);
}

std::string CurrentFolder() {
  const DWORD length = GetCurrentDirectoryW(0, nullptr);
  if (length == 0) return {};
  std::wstring folder(length, L'\0');
  const DWORD written = GetCurrentDirectoryW(length, folder.data());
  if (written == 0 || written >= length) return {};
  folder.resize(written);
  return NarrowPath(folder);
}

int EnterFolder(const std::string& path) {
  return SetCurrentDirectoryW(WidePath(path).c_str()) ? 0 : ErrnoOf(GetLastError());
}

std::string ErrorText(int number) { return std::strerror(number); }
