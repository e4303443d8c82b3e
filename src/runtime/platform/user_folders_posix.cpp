#include "runtime/platform/user_folders.h"

#include <cstdlib>
#include <system_error>

namespace fs = std::filesystem;

namespace {

// The XDG variable when it holds an absolute path (a relative one is ignored, as the XDG
// base directory rules ask), else the folder under the home folder.
fs::path BaseDirectory(const char* variable, const fs::path& underHome) {
  const char* set = std::getenv(variable);
  if (set && fs::path(set).is_absolute()) return set;
  const char* home = std::getenv("HOME");
  if (home && *home) return fs::path(home) / underHome;
  return {};
}

}  // namespace

fs::path SettingsHome() { return BaseDirectory("XDG_CONFIG_HOME", ".config"); }

fs::path DataHome(std::string& why) {
  fs::path home = BaseDirectory("XDG_DATA_HOME", fs::path(".local") / "share");
  if (home.empty()) why = "neither XDG_DATA_HOME nor HOME is set";
  return home;
}

std::string SettingsFileInWords(const std::string& folder, const std::string& file) {
  const std::string inside = folder + "/" + file;
  return "$XDG_CONFIG_HOME/" + inside + "\n(~/.config/" + inside + ")";
}

std::string DataFolderInWords(const std::string& folder) { return "$XDG_DATA_HOME/" + folder; }

fs::path ProgramFile() {
  std::error_code code;
  fs::path program = fs::read_symlink("/proc/self/exe", code);
  return code ? fs::path() : program;
}
