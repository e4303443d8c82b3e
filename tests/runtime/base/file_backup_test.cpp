/*
 * Checks KeepBackupCopy, which writes a copy with .bak added beside a file and returns 1. When
 * there is no regular file of accepted size, it returns 0 and writes nothing. Also checks
 * FileIsNewer, which compares the last-change times of two files. Paths may use backslashes and
 * any letter case.
 */
#include "runtime/base/file_backup.h"

#include <gtest/gtest.h>

#include <string>

#include "runtime/base/scratch_directory.h"
#include "support/test_system.h"

namespace {

// Sets the file's last change to `seconds` after the epoch.
void SetChangeTime(const std::string& path, time_t seconds) { SetModifiedTime(path, seconds); }

TEST(FileBackupTest, TheBackupHoldsTheFilesExactBytes) {
  ScratchDirectory dir;
  // CR LF, a NUL byte and a 9000-byte tail check that the copy is byte-exact and is not cut short
  // at the NUL.
  const std::string bytes = std::string("ROCK\nGRASS\r\n\0POINTER", 21) + std::string(9000, 'x');
  dir.Put("tiles.txt", bytes);
  EXPECT_EQ(KeepBackupCopy(dir.Path() + "tiles.txt"), 1);
  EXPECT_EQ(dir.Take("tiles.txt.bak"), bytes);
  EXPECT_EQ(dir.Take("tiles.txt"), bytes);
  EXPECT_EQ(dir.EntryCount(), 2u);
}

TEST(FileBackupTest, AnOlderBackupIsReplacedInWhateverCaseItIsNamed) {
  ScratchDirectory dir;
  dir.Put("_DATA/TYPES.TXT", "new list");
  dir.Put("_DATA/types.txt.BAK", "old backup");
  // Named in lower case with a backslash, the file is still found, and the existing backup keeps
  // its own spelling instead of gaining a second one beside it.
  EXPECT_EQ(KeepBackupCopy(dir.Path() + "_data\\types.txt"), 1);
  EXPECT_EQ(dir.Take("_DATA/types.txt.BAK"), "new list");
  EXPECT_EQ(dir.Take("_DATA/TYPES.TXT"), "new list");
}

TEST(FileBackupTest, NothingToCopyMakesNoBackup) {
  ScratchDirectory dir;
  dir.MakeDirectory("folder");
  EXPECT_EQ(KeepBackupCopy(dir.Path() + "absent.txt"), 0);
  EXPECT_EQ(KeepBackupCopy(dir.Path() + "folder"), 0);
  EXPECT_EQ(dir.EntryCount(), 1u);
  // A file far larger than any text file the program reads is not copied into memory.
  dir.Put("huge.txt", "");
  // One byte over 256 MiB is refused.
  std::filesystem::resize_file(dir.Path() + "huge.txt", 256ull * 1024 * 1024 + 1);
  EXPECT_EQ(KeepBackupCopy(dir.Path() + "huge.txt"), 0);
  ASSERT_TRUE(MakeFifo((dir.Path() + "pipe.txt").c_str()));
  EXPECT_EQ(KeepBackupCopy(dir.Path() + "pipe.txt"), 0);
  // The three entries are the folder, huge.txt and pipe.txt, so no .bak was made for any of them.
  EXPECT_EQ(dir.EntryCount(), 3u);
}

TEST(FileBackupTest, NewerComparesTheLastChanges) {
  ScratchDirectory dir;
  dir.Put("recovered.dll", "r");
  dir.Put("world.dll", "w");
  SetChangeTime(dir.Path() + "world.dll", 1000);
  SetChangeTime(dir.Path() + "recovered.dll", 2000);
  // Only a strictly later change counts as newer. A missing second file makes the first one newer,
  // and a missing first file is never newer.
  EXPECT_EQ(FileIsNewer(dir.Path() + "recovered.dll", dir.Path() + "world.dll"), 1);
  EXPECT_EQ(FileIsNewer(dir.Path() + "world.dll", dir.Path() + "recovered.dll"), 0);
  SetChangeTime(dir.Path() + "world.dll", 2000);
  EXPECT_EQ(FileIsNewer(dir.Path() + "recovered.dll", dir.Path() + "world.dll"), 0) << "same time";
  EXPECT_EQ(FileIsNewer(dir.Path() + "RECOVERED.DLL", dir.Path() + "absent.dll"), 1);
  EXPECT_EQ(FileIsNewer(dir.Path() + "absent.dll", dir.Path() + "world.dll"), 0);
}

}  // namespace
