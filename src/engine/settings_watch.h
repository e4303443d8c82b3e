#pragma once
// orbix --watch and the configuration chain: a settings file the maker changes is read again
// for its mistakes, so the maker's panel and standard error follow the file as they follow a
// level. The running game keeps the values it started with (the screen is open, the paths are
// taken); the changed values take effect at the next start, which standard error says.
#include <string>

// At the start of each pass, before the changed files are taken: watches the files, once.
void WatchSettingsFiles();
// True when `file` (as it was watched) is a settings file of this run; it is then read again.
bool ReloadChangedSettingsFile(const std::string& file);
