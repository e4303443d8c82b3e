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

// The folder the variable names, as the help names the folders by %APPDATA% and
// %LOCALAPPDATA% (and as a portable setup or a test points them elsewhere); the known folder
// when it is unset or not absolute, as XDG_CONFIG_HOME is taken on Linux.
fs::path UserFolder(const wchar_t* variable, REFKNOWNFOLDERID which) {
  std::wstring value(32768, L'\0');
  const DWORD length = GetEnvironmentVariableW(variable, value.data(),
                                               static_cast<DWORD>(value.size()));
  if (length > 0 && length < value.size()) {
    value.resize(length);
    const fs::path named(value);
    if (named.is_absolute()) return named;
  }
  return KnownFolder(which);
}

}  // namespace

// The roaming folder: settings follow the player to every machine of a domain.
fs::path SettingsHome() { return UserFolder(L"APPDATA", FOLDERID_RoamingAppData); }

// The local folder: a copy of the whole game would make every roaming logon slow.
fs::path DataHome(std::string& why) {
  fs::path home = UserFolder(L"LOCALAPPDATA", FOLDERID_LocalAppData);
  if (home.empty()) why = "Windows names no local application-data folder";
  return home;
}

std::string SettingsFileInWords(const std::string& folder, const std::string& file) {
  return "%APPDATA%\\" + folder + "\\" + file;
}

std::string DataFolderInWords(const std::string& folder) { return "%LOCALAPPDATA%\\" + folder; }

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
