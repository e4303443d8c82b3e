#include "config/data_set_root.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "runtime/base/scratch_directory.h"

// Every command that looks for a data set (orbix DIR, --check, --export-tiled, --import-tiled)
// takes the same folders: anything at the root's place in any letter case counts, so that a
// broken root is reported by the reader instead of as "no data set".
TEST(DataSetRoot, FolderHoldsADataSetByItsRootInAnyLetterCase) {
  struct Case {
    const char* what;
    const char* file;   // made in the folder; empty: nothing
    bool folderAtRoot;  // the root's place holds a folder, not a file
    bool holds;
  };
  const Case cases[] = {
      {"the root as shipped", "_DATA/ini.txt", false, true},
      {"the root in other letter case", "_data/INI.TXT", false, true},
      {"a folder at the root's place", "", true, true},
      {"another file in _DATA", "_DATA/app.txt", false, false},
      {"an empty folder", "", false, false},
  };
  for (const Case& c : cases) {
    ScratchDirectory folder;
    if (*c.file) folder.Put(c.file, "DEFAULTINISCRIPT\r\n{\r\n_DATA\\app.txt\r\n}\r\n");
    if (c.folderAtRoot) folder.MakeDirectory("_DATA/ini.txt");
    EXPECT_EQ(HoldsDataSet(std::filesystem::path(folder.Path())), c.holds) << c.what;
  }
}

TEST(DataSetRoot, RootPathIsJoinedInTheDataSpelling) {
  EXPECT_EQ(RootSettingsPath("/games/orbix"), "/games/orbix\\_DATA\\ini.txt");
}
