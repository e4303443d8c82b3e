#include "runtime/platform/user_folders.h"

#include <shlobj.h>

#include "runtime/platform/windows_text.h"

namespace fs = std::filesystem;

namespace {

fs::path KnownFolder(REFKNOWNFOLDERID which) {
  PWSTR path = nullptr;
  fs::path folder;
  if (SHGetKnownFolderPath(which, KF_FLAG_DEFAULT, nullptr, &path) == S_OK) folder = path;
  CoTaskMemFree(path);
  return folder;
}

}  // namespace

// The roaming folder: settings follow the player to every machine of a domain.
fs::path SettingsHome() { return KnownFolder(FOLDERID_RoamingAppData); }

// The local folder: a copy of the whole game would make every roaming logon slow.
fs::path DataHome(std::string& why) {
  fs::path home = KnownFolder(FOLDERID_LocalAppData);
  if (home.empty()) why = "Windows names no local application-data folder";
  return home;
}

fs::path ProgramFile() {
  std::wstring path(MAX_PATH, L'\0');
  for (;;) {
    const DWORD length = GetModuleFileNameW(nullptr, path.data(), static_cast<DWORD>(path.size()));
    if (length == 0) return {};
    if (length < path.size()) {
      path.resize(length);
      return fs::path(path);
    }
    path.resize(path.size() * 2);
  }
}
