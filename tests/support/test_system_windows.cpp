/*
 * Windows side of the test system calls, using wide-character Win32 functions. The program's UTF-8
 * paths with "/" are changed by Wide into UTF-16 with "\" before each call, and Narrow changes
 * results back. Features Windows lacks, such as FIFOs, file size limits, mounts, root and fork,
 * answer false, -1 or do nothing. EndTestProcessAfter uses a detached thread in place of an alarm
 * signal. LibraryFunction searches every loaded module so that it finds symbols the way dlsym
 * does.
 */
#include "support/test_system.h"

#include <windows.h>
#include <tlhelp32.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <random>
#include <thread>

namespace {

// Each UTF-8 byte gives at most one UTF-16 unit, so a buffer of text.size() units is enough.
std::wstring Wide(const std::string& text) {
  std::wstring wide(text.size(), L'\0');
  const int length = MultiByteToWideChar(CP_UTF8, 0, text.data(), static_cast<int>(text.size()),
                                         wide.data(), static_cast<int>(wide.size()));
  // A failed conversion returns 0, which leaves an empty string.
  wide.resize(static_cast<size_t>(length > 0 ? length : 0));
  for (wchar_t& c : wide)
    if (c == L'/') c = L'\\';
  return wide;
}

std::string Narrow(const std::wstring& wide) {
  // At most three UTF-8 bytes per UTF-16 unit: a surrogate pair of two units becomes four bytes,
  // which is below six.
  std::string text(wide.size() * 3, '\0');
  const int length = WideCharToMultiByte(CP_UTF8, 0, wide.data(), static_cast<int>(wide.size()),
                                         text.data(), static_cast<int>(text.size()), nullptr,
                                         nullptr);
  text.resize(static_cast<size_t>(length > 0 ? length : 0));
  for (char& c : text)
    if (c == '\\') c = '/';
  return text;
}

}  // namespace

// Both the C runtime's copy of the environment (getenv) and Windows' own (SDL reads that).
const char kSettingsHomeVariable[] = "APPDATA";
const char kDataHomeVariable[] = "LOCALAPPDATA";

void SetVariable(const std::string& name, const std::string& value) {
  _wputenv_s(Wide(name).c_str(), Wide(value).c_str());
}
// _wputenv_s with an empty value removes the variable.
void UnsetVariable(const std::string& name) { _wputenv_s(Wide(name).c_str(), L""); }

std::string MakeScratchFolder(const std::string& prefix) {
  wchar_t temporary[MAX_PATH + 1];
  const DWORD length = GetTempPathW(MAX_PATH + 1, temporary);
  // A length above MAX_PATH is the size GetTempPathW would need, so the buffer was too small.
  if (length == 0 || length > MAX_PATH) return {};
  // The long name: a short 8.3 name of the temporary folder would differ from the names the
  // program reports.
  wchar_t full[32768];
  // 32768 is the longest extended-length path Windows allows.
  const DWORD fullLength = GetLongPathNameW(temporary, full, 32768);
  const std::string folder = Narrow(fullLength > 0 && fullLength < 32768 ? full : temporary);
  std::random_device seed;
  std::mt19937 random(seed());
  // A name that already exists is retried with a new random suffix, up to 100 times. Any other
  // error ends the attempt with an empty result.
  for (int attempt = 0; attempt < 100; ++attempt) {
    char suffix[16];
    // Six hex digits from the low 24 bits, for example 0xa3 gives "-0000a3".
    std::snprintf(suffix, sizeof suffix, "-%06x", static_cast<unsigned>(random() & 0xffffff));
    std::string path = folder;
    // The long temporary path keeps its trailing "\", which Narrow has turned into "/", so no
    // second separator is added.
    if (!path.empty() && path.back() != '/') path += '/';
    path += prefix + suffix;
    if (CreateDirectoryW(Wide(path).c_str(), nullptr)) return path;
    if (GetLastError() != ERROR_ALREADY_EXISTS) return {};
  }
  return {};
}

bool MakeFifo(const std::string&) { return false; }

bool MakeLink(const std::string& target, const std::string& link) {
  // Lets Windows create the link without administrator rights where it permits this.
  DWORD flags = SYMBOLIC_LINK_FLAG_ALLOW_UNPRIVILEGED_CREATE;
  // A relative target is taken from the link's folder.
  const std::filesystem::path linkPath(Wide(link)), targetPath(Wide(target));
  std::error_code ignored;
  // Windows records whether a link's target is a folder, so the target is checked on disk first.
  if (std::filesystem::is_directory(
          targetPath.is_absolute() ? targetPath : linkPath.parent_path() / targetPath, ignored))
    flags |= SYMBOLIC_LINK_FLAG_DIRECTORY;
  return CreateSymbolicLinkW(Wide(link).c_str(), Wide(target).c_str(), flags) != 0;
}

bool SetFileMode(const std::string& path, unsigned mode) {
  const std::wstring wide = Wide(path);
  const DWORD attributes = GetFileAttributesW(wide.c_str());
  if (attributes == INVALID_FILE_ATTRIBUTES) return false;
  // The owner write bit 0200 alone decides the result: set clears read-only, clear sets it.
  const DWORD wanted = (mode & 0200) ? attributes & ~DWORD{FILE_ATTRIBUTE_READONLY}
                                     : attributes | FILE_ATTRIBUTE_READONLY;
  // A file left with no attributes is given FILE_ATTRIBUTE_NORMAL, which stands for none.
  return SetFileAttributesW(wide.c_str(), wanted == 0 ? FILE_ATTRIBUTE_NORMAL : wanted) != 0;
}

bool LimitFileSize(std::uint64_t) { return false; }
void LiftFileSizeLimit() {}

bool MountSmallDisk(const std::string&, unsigned) { return false; }
void UnmountDisk(const std::string&) {}

// Windows has no all-powerful user that permissions do not bind in the same way; the tests
// run as the user they are.
bool RunningAsRoot() { return false; }
int RunAsUnprivilegedUser(const std::function<int()>& body) {
  const int result = body();
  // Keeps the POSIX contract: results outside 0 to 254 come back as -1.
  return result >= 0 && result <= 254 ? result : -1;
}
void GiveToUnprivilegedUser(const std::string&) {}

int RunInProcessesAtOnce(int, const std::function<int()>&) { return -1; }

void EndTestProcessAfter(unsigned seconds) {
  // The detached thread outlives this call and ends the whole process with a nonzero code once the
  // time has passed.
  std::thread([seconds] {
    std::this_thread::sleep_for(std::chrono::seconds(seconds));
    ExitProcess(14);
  }).detach();
}

void* OpenVorbisEncoderLibrary() {
  return reinterpret_cast<void*>(LoadLibraryW(L"libvorbisenc-2.dll"));
}
// As dlsym does, the libraries it loads answer too (libvorbis and libogg hold most of what an
// encoder calls): every module of the process is asked.
void* LibraryFunction(void* library, const char* name) {
  // Looks in the given library first and falls back to the modules only when the name is not found
  // there.
  if (FARPROC function = GetProcAddress(static_cast<HMODULE>(library), name))
    return reinterpret_cast<void*>(function);
  const HANDLE modules = CreateToolhelp32Snapshot(TH32CS_SNAPMODULE, 0);
  if (modules == INVALID_HANDLE_VALUE) return nullptr;
  void* found = nullptr;
  MODULEENTRY32W module;
  // dwSize must be set before Module32FirstW, or the walk fails.
  module.dwSize = sizeof module;
  // Stops at the first module that exports the name.
  for (BOOL more = Module32FirstW(modules, &module); more && !found;
       more = Module32NextW(modules, &module))
    found = reinterpret_cast<void*>(GetProcAddress(module.hModule, name));
  CloseHandle(modules);
  return found;
}

void CloseLibrary(void* library) { FreeLibrary(static_cast<HMODULE>(library)); }

unsigned FileMode(const std::string& path) {
  const DWORD attributes = GetFileAttributesW(Wide(path).c_str());
  if (attributes == INVALID_FILE_ATTRIBUTES) return 0;
  return (attributes & FILE_ATTRIBUTE_READONLY) ? 0444 : 0666;
}

bool SetModifiedTime(const std::string& path, std::int64_t seconds) {
  // FILE_FLAG_BACKUP_SEMANTICS lets CreateFileW open a folder as well as a file, and
  // FILE_WRITE_ATTRIBUTES is all SetFileTime needs.
  const HANDLE file = CreateFileW(Wide(path).c_str(), FILE_WRITE_ATTRIBUTES,
                                  FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                                  OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS, nullptr);
  if (file == INVALID_HANDLE_VALUE) return false;
  // 100-nanosecond steps since 1601.
  const std::uint64_t steps = static_cast<std::uint64_t>(seconds) * 10000000ULL +
                              116444736000000000ULL;
  FILETIME time;
  // FILETIME stores the 64-bit count as two 32-bit halves.
  time.dwLowDateTime = static_cast<DWORD>(steps);
  time.dwHighDateTime = static_cast<DWORD>(steps >> 32);
  // A null pointer leaves the creation time alone; last access and last write both get the new
  // time.
  const bool set = SetFileTime(file, nullptr, &time, &time) != 0;
  CloseHandle(file);
  return set;
}
