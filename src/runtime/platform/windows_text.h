#pragma once
// For the Windows side only: the program's paths and texts are UTF-8 with "/" separators,
// Windows' own are UTF-16; and Windows' error codes told as errno numbers, so the file layer
// words a failure the same way on every system; and the handles the portable classes keep.
#include <windows.h>

#include <cerrno>
#include <cstdint>
#include <string>

inline std::wstring WideText(const std::string& text) {
  if (text.empty()) return std::wstring();
  const int length = MultiByteToWideChar(CP_UTF8, 0, text.data(), static_cast<int>(text.size()),
                                         nullptr, 0);
  std::wstring wide(static_cast<size_t>(length), L'\0');
  MultiByteToWideChar(CP_UTF8, 0, text.data(), static_cast<int>(text.size()), wide.data(), length);
  return wide;
}

// A path for Windows' calls: "/" taken as "\", which every call understands.
inline std::wstring WidePath(const std::string& path) {
  std::wstring wide = WideText(path.empty() ? std::string(".") : path);
  for (wchar_t& c : wide)
    if (c == L'/') c = L'\\';
  return wide;
}

inline std::string NarrowText(const wchar_t* text, size_t size) {
  if (size == 0) return std::string();
  const int length = WideCharToMultiByte(CP_UTF8, 0, text, static_cast<int>(size), nullptr, 0,
                                         nullptr, nullptr);
  std::string narrow(static_cast<size_t>(length), '\0');
  WideCharToMultiByte(CP_UTF8, 0, text, static_cast<int>(size), narrow.data(), length, nullptr,
                      nullptr);
  return narrow;
}

inline std::string NarrowText(const std::wstring& text) {
  return NarrowText(text.data(), text.size());
}

// A path of Windows' own in the program's notation: UTF-8, "/" separators, no "\\?\" prefix.
inline std::string NarrowPath(std::wstring wide) {
  if (wide.rfind(L"\\\\?\\UNC\\", 0) == 0) {
    wide = L"\\\\" + wide.substr(8);
  } else if (wide.rfind(L"\\\\?\\", 0) == 0) {
    wide = wide.substr(4);
  }
  std::string narrow = NarrowText(wide);
  for (char& c : narrow)
    if (c == '\\') c = '/';
  return narrow;
}

inline int ErrnoOf(DWORD error) {
  switch (error) {
    case ERROR_SUCCESS: return 0;
    case ERROR_FILE_NOT_FOUND:
    case ERROR_PATH_NOT_FOUND:
    case ERROR_INVALID_DRIVE:
    case ERROR_BAD_NETPATH:
    case ERROR_BAD_NET_NAME:
    case ERROR_INVALID_NAME:
    case ERROR_DIRECTORY: return ENOENT;
    case ERROR_FILE_EXISTS:
    case ERROR_ALREADY_EXISTS: return EEXIST;
    case ERROR_ACCESS_DENIED:
    case ERROR_PRIVILEGE_NOT_HELD: return EACCES;
    // Another program holds the file open without sharing it.
    case ERROR_SHARING_VIOLATION:
    case ERROR_LOCK_VIOLATION: return EBUSY;
    case ERROR_WRITE_PROTECT: return EROFS;
    case ERROR_DISK_FULL:
    case ERROR_HANDLE_DISK_FULL: return ENOSPC;
    case ERROR_NOT_ENOUGH_MEMORY:
    case ERROR_OUTOFMEMORY: return ENOMEM;
    case ERROR_BROKEN_PIPE:
    case ERROR_NO_DATA: return EPIPE;
    case ERROR_DIR_NOT_EMPTY: return ENOTEMPTY;
    case ERROR_FILENAME_EXCED_RANGE: return ENAMETOOLONG;
    case ERROR_CANT_RESOLVE_FILENAME: return ELOOP;
    case ERROR_NOT_SAME_DEVICE: return EXDEV;
    case ERROR_INVALID_HANDLE: return EBADF;
    case ERROR_INVALID_PARAMETER: return EINVAL;
  }
  return EIO;
}

// errno from the calling thread's last Windows error; for `return Failed();` after a call.
inline int NoteLastError() {
  errno = ErrnoOf(GetLastError());
  return errno;
}

// The portable classes keep a handle as a number, so that their headers need no Windows header.
inline HANDLE HandleOf(long long value) {
  return reinterpret_cast<HANDLE>(static_cast<std::intptr_t>(value));
}
