#pragma once
// orbix --watch beyond the world files: a Tiled map exported from a level (it names the level
// in a map property, and sits in a folder of a Tiled project found in the data directory or
// one folder below) is imported into its level when it is saved, by the program's own
// --import-tiled, so that every check and message of the command holds; the level being
// played then loads again as any changed level file does. A changed tile picture is loaded
// again at once; a changed descriptor is read again for the next level load.

#include <string>

// At the start of each pass, before the changed files are taken: watches the files (once)
// and looks after the imports under way.
void WatchDataSetFiles();
// True when `file` (as it was watched) is one of the files watched here; it is then dealt with.
bool ReloadChangedDataFile(const std::string& file);
