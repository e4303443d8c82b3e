#pragma once
// Which data directory a run uses, found before the engine starts.
#include <filesystem>
#include <iosfwd>
#include <string>

#include "config/data_set_root.h"

// The shipped game beside an installed executable: ../share/orbix from the directory of
// the running program. Empty when there is none.
std::filesystem::path InstalledGameDirectory();

enum class DataDirectoryChoice {
  kEntered,     // the current directory is now the run's data directory
  kNoDataSet,   // neither the given or current directory nor an installed game holds one
  kBadGiven,    // the directory given cannot be entered
  kCopyFailed,  // the per-user copy of the installed game could not be made
};

// Changes into the directory the run should use: DATADIR when given; else the current
// directory when it holds a data set (other than the installed game); else the per-user
// copy of the installed game (made or brought up to date first, its notices on
// `notices`). Otherwise `error` says what was looked for, or why it failed.
DataDirectoryChoice EnterDataDirectory(const std::string& given, std::string& error,
                                       std::ostream& notices);
