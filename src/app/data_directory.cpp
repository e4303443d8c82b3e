#include "app/data_directory.h"

#include <unistd.h>

#include <system_error>

#include "app/program_version.h"
#include "app/user_copy.h"
#include "runtime/base/path_resolve.h"

namespace fs = std::filesystem;

namespace {

constexpr const char* kRootFile = "_DATA\\ini.txt";

bool ChangeInto(const fs::path& directory, std::string& error) {
  if (chdir(directory.c_str()) == 0) return true;
  std::error_code code(errno, std::generic_category());
  error = "cannot enter the data directory '" + directory.string() + "': " + code.message();
  return false;
}

}  // namespace

bool HoldsDataSet(const fs::path& directory) {
  std::error_code code;
  const std::string prefix = directory.empty() ? std::string() : directory.string() + "/";
  return fs::is_regular_file(ResolvePath(prefix + kRootFile), code);
}

fs::path InstalledGameDirectory() {
  std::error_code code;
  const fs::path program = fs::read_symlink("/proc/self/exe", code);
  if (code) return {};
  const fs::path game = program.parent_path().parent_path() / "share" / "orbix";
  return HoldsDataSet(game) ? game : fs::path();
}

bool EnterDataDirectory(const std::string& given, std::string& error) {
  if (!given.empty()) return ChangeInto(given, error);
  const fs::path installed = InstalledGameDirectory();
  std::error_code code;
  // Started inside the installed game itself, the run still goes to the user's copy: the
  // installed tree is never written.
  const bool inInstalled = !installed.empty() && fs::equivalent(installed, ".", code);
  if (HoldsDataSet(fs::path()) && !inInstalled) return true;
  if (installed.empty()) return true;
  const fs::path copy = PrepareUserCopy(installed, ProgramVersion(), error);
  return !copy.empty() && ChangeInto(copy, error);
}
