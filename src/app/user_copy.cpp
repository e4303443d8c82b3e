#include "app/user_copy.h"

#include <cstdlib>
#include <fstream>
#include <system_error>

#include "runtime/base/ascii_case.h"

namespace fs = std::filesystem;

namespace {

// Written last, so a copy cut short is completed at the next start.
constexpr const char* kVersionStamp = ".orbix-version";
constexpr const char* kRecoverySuffix = ".recovered.dll";

std::string ReadStamp(const fs::path& copy) {
  std::ifstream in(copy / kVersionStamp);
  std::string version;
  std::getline(in, version);
  return version;
}

bool WriteStamp(const fs::path& copy, const std::string& version) {
  std::ofstream out(copy / kVersionStamp, std::ios::trunc);
  out << version << "\n";
  return static_cast<bool>(out.flush());
}

// The user's own files: what the editor saved in the DEV directory, and recovery files.
bool IsUserFile(const fs::path& relative) {
  const std::string name = relative.filename().string();
  const std::string_view suffix = kRecoverySuffix;
  if (name.size() >= suffix.size() &&
      EqualIgnoringCase(std::string_view(name).substr(name.size() - suffix.size()), suffix))
    return true;
  auto first = relative.begin();
  return first != relative.end() && std::next(first) != relative.end() &&
         EqualIgnoringCase(first->string(), "DEV");
}

// Copies every installed file into the copy; a file the user owns that exists already is
// left alone.
bool CopyInstalledFiles(const fs::path& installed, const fs::path& copy, std::string& error) {
  std::error_code code;
  fs::create_directories(copy, code);
  for (fs::recursive_directory_iterator it(installed, code), end; !code && it != end;
       it.increment(code)) {
    const fs::path relative = fs::relative(it->path(), installed, code);
    const fs::path target = copy / relative;
    if (code) break;
    if (it->is_directory(code)) {
      fs::create_directories(target, code);
    } else if (it->is_regular_file(code)) {
      if (IsUserFile(relative) && fs::exists(target, code)) continue;
      fs::copy_file(it->path(), target, fs::copy_options::overwrite_existing, code);
      // Installed files may be read-only; the copy is the user's to change.
      if (!code) fs::permissions(target, fs::perms::owner_read | fs::perms::owner_write,
                                 fs::perm_options::add, code);
    }
  }
  if (!code) return true;
  error = "cannot copy the game to '" + copy.string() + "': " + code.message();
  return false;
}

}  // namespace

fs::path UserDataHome() {
  const char* xdg = std::getenv("XDG_DATA_HOME");
  if (xdg && fs::path(xdg).is_absolute()) return xdg;
  const char* home = std::getenv("HOME");
  if (home && *home) return fs::path(home) / ".local" / "share";
  return {};
}

fs::path PrepareUserCopy(const fs::path& installed, const std::string& version,
                         std::string& error) {
  const fs::path home = UserDataHome();
  if (home.empty()) {
    error = "neither XDG_DATA_HOME nor HOME is set: no place for the game's own copy";
    return {};
  }
  const fs::path copy = home / "orbix";
  if (ReadStamp(copy) == version) return copy;
  if (!CopyInstalledFiles(installed, copy, error)) return {};
  if (!WriteStamp(copy, version)) {
    error = "cannot write to '" + copy.string() + "'";
    return {};
  }
  return copy;
}
