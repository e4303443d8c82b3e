#pragma once
// Which data directory a run uses, found before the engine starts.
#include <filesystem>
#include <string>

// True when the directory holds a data set: its root configuration file can be found (in
// any letter case, as the engine finds it).
bool HoldsDataSet(const std::filesystem::path& directory);

// The shipped game beside an installed executable: ../share/orbix from the directory of
// the running program. Empty when there is none.
std::filesystem::path InstalledGameDirectory();

// Changes into the directory the run should use: DATADIR when given; else the current
// directory when it holds a data set (other than the installed game); else the per-user
// copy of the installed game (made or refreshed first); else the current directory, where
// start-up reports the missing configuration as it always has. False, with a one-line
// reason, when that fails.
bool EnterDataDirectory(const std::string& given, std::string& error);
