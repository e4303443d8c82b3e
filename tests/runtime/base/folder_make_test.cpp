/*
 * Checks MakeFolders, which makes each missing folder of a backslash or slash path. It reports
 * through its last argument whether it made any, and on failure it leaves the reason in the text
 * it is given.
 */
#include "runtime/base/folder_make.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "runtime/base/scratch_directory.h"
#include "runtime/base/write_confinement.h"

namespace {

bool IsFolder(const std::string& path) { return std::filesystem::is_directory(path); }

TEST(MakeFolders, MakesEveryMissingFolderAndSaysWhetherItMadeOne) {
  ScratchDirectory dir;
  std::string why;
  bool made = false;
  EXPECT_TRUE(MakeFolders(dir.Path() + "DEV\\Worlds\\", &why, &made)) << why;
  EXPECT_TRUE(made);
  EXPECT_TRUE(IsFolder(dir.Path() + "DEV/Worlds"));
  // Found again without regard to case: nothing new is made beside it.
  EXPECT_TRUE(MakeFolders(dir.Path() + "dev\\WORLDS", &why, &made));
  EXPECT_FALSE(made);
  EXPECT_EQ(dir.EntryCount(), 1u);
}

TEST(MakeFolders, AFileInTheWayOrAFolderOutsideTheDataDirectoryIsNamedAsTheReason) {
  ScratchDirectory dir;
  dir.MakeDirectory("data");
  dir.Put("data/plain", "x");
  std::string why;
  EXPECT_FALSE(MakeFolders(dir.Path() + "data/plain/DEV", &why));
  EXPECT_EQ(why, dir.Path() + "data/plain is not a folder");

  ConfineWritesTo(dir.Path() + "data");
  why.clear();
  EXPECT_TRUE(MakeFolders(dir.Path() + "data/DEV", &why)) << why;
  // Through "..", this path leads outside the confined data directory, so it is refused and
  // nothing is made there.
  EXPECT_FALSE(MakeFolders(dir.Path() + "data/../elsewhere/DEV", &why));
  ConfineWritesTo("");
  EXPECT_FALSE(why.empty());
  EXPECT_FALSE(std::filesystem::exists(dir.Path() + "elsewhere"));
}

}  // namespace
