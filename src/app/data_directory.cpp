/*
 * Finds the data directory a run uses and makes it the process's current directory before the
 * engine starts. EnterDataDirectory tries, in order, the directory given on the command line, the
 * current directory, and a per-user copy of the game installed beside the executable, which
 * PrepareUserCopy makes or brings up to date. Each choice is entered through ChangeInto, so later
 * relative paths resolve against it. NothingFound writes the message for when no data set turns
 * up.
 */
#include "app/data_directory.h"

#include <system_error>

#include "app/program_version.h"
#include "app/user_copy.h"
#include "config/data_set_root.h"
#include "runtime/base/path_resolve.h"
#include "runtime/platform/file_system.h"
#include "runtime/platform/user_folders.h"

namespace fs = std::filesystem;

namespace {

bool ChangeInto(const fs::path& directory, std::string& error) {
  // EnterFolder returns 0 on success and otherwise an error code, which ErrorText turns into
  // words.
  const int failure = EnterFolder(directory.string());
  if (failure == 0) return true;
  error = "cannot enter the data directory '" + directory.string() + "': " + ErrorText(failure);
  return false;
}

// Said of the current directory, the one searched last.
std::string NothingFound() {
  std::error_code code;
  const fs::path here = fs::current_path(code);
  // The installed-game part is added only when the program's own path is known. It names the same
  // ../share/orbix that InstalledGameDirectory checks, whether or not that folder exists.
  const fs::path program = ProgramFile();
  std::string text = "no data set: there is no " + RootSettingsFileShown() + " in '" +
                     here.string() + "'";
  if (!program.empty())
    text += ", and no installed game in '" +
            (program.parent_path().parent_path() / "share" / "orbix").string() + "'";
  return text + ".\nStart orbix in a data directory or name one (orbix DATADIR); the game that "
                "comes with the sources is in their demo/ directory.";
}

}  // namespace

fs::path InstalledGameDirectory() {
  const fs::path program = ProgramFile();
  if (program.empty()) return {};
  const fs::path game = program.parent_path().parent_path() / "share" / "orbix";
  // A share/orbix folder without a data set in it counts as no installed game.
  return HoldsDataSet(game) ? game : fs::path();
}

DataDirectoryChoice EnterDataDirectory(const std::string& given, std::string& error,
                                       std::ostream& notices) {
  if (!given.empty()) {
    if (!ChangeInto(FilesystemPath(given), error)) return DataDirectoryChoice::kBadGiven;
    // Once inside the given directory, the empty path stands for the current directory.
    if (HoldsDataSet(fs::path())) return DataDirectoryChoice::kEntered;
    error = NothingFound();
    return DataDirectoryChoice::kNoDataSet;
  }
  const fs::path installed = InstalledGameDirectory();
  std::error_code code;
  // Started inside the installed game itself, the run still goes to the user's copy: the
  // installed tree is never written.
  const bool inInstalled = !installed.empty() && fs::equivalent(installed, ".", code);
  // Returning here leaves the run in the directory it was started in.
  if (HoldsDataSet(fs::path()) && !inInstalled) return DataDirectoryChoice::kEntered;
  if (installed.empty()) {
    error = NothingFound();
    return DataDirectoryChoice::kNoDataSet;
  }
  // An empty path means the copy failed and `error` already says why.
  const fs::path copy = PrepareUserCopy(installed, ProgramVersion(), error, notices);
  if (copy.empty()) return DataDirectoryChoice::kCopyFailed;
  // Entering a copy that was made can still fail, and that is reported as a failed copy too.
  return ChangeInto(copy, error) ? DataDirectoryChoice::kEntered : DataDirectoryChoice::kCopyFailed;
}
