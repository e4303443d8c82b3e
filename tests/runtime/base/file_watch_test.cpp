// The file watcher: changes by others are reported once, by the name watched; the program's
// own writes through its text files are not, unless someone changes the file after them.
#include "runtime/base/file_watch.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>

#include "runtime/base/scratch_directory.h"
#include "runtime/base/text_file.h"

namespace {

class FileWatchTest : public ::testing::Test {
 protected:
  void SetUp() override {
    InitFileTable();
    dir.Put("LEVELS/LEVEL1.dll", "ENGINETILEINFOEND\r\n");
    dir.Put("LEVELS/LEVEL2.dll", "ENGINETILEINFOEND\r\n");
    ASSERT_EQ(WatchFile(level), 1);
  }
  void TearDown() override { StopWatchingFiles(); }

  ScratchDirectory dir;
  // Named as the engine names it: backslashes, another letter case.
  std::string level = dir.Path() + "levels\\LEVEL1.dll";
};

TEST_F(FileWatchTest, ReportsAWriteInPlaceAndARenameOverOnceEach) {
  EXPECT_TRUE(TakeChangedFiles().empty());
  dir.Put("LEVELS/LEVEL1.dll", "TILE\r\n");
  dir.Put("LEVELS/LEVEL1.dll", "TILE\r\nTILE\r\n");
  EXPECT_EQ(TakeChangedFiles(), std::vector<std::string>{level});
  EXPECT_TRUE(TakeChangedFiles().empty());

  dir.Put("LEVELS/saved.tmp", "ENGINETILEINFOEND\r\n");
  std::filesystem::rename(dir.Path() + "LEVELS/saved.tmp", dir.Path() + "LEVELS/LEVEL1.dll");
  EXPECT_EQ(TakeChangedFiles(), std::vector<std::string>{level});
}

TEST_F(FileWatchTest, OtherFilesOfTheDirectoryAreNotReported) {
  dir.Put("LEVELS/LEVEL2.dll", "TILE\r\n");
  dir.Put("LEVELS/notes.txt", "x");
  EXPECT_TRUE(TakeChangedFiles().empty());
}

TEST_F(FileWatchTest, OwnWritesAreNotReportedButALaterChangeIs) {
  int file = CreateTextFile(-1, level);
  ASSERT_NE(file, 0);
  WriteTextLine(file, "ENGINETILEINFOEND");
  ASSERT_EQ(CloseTextFile(file), 1);
  EXPECT_TRUE(TakeChangedFiles().empty());

  file = CreateTextFile(-1, level);
  WriteTextLine(file, "ENGINETILEINFOEND");
  CloseTextFile(file);
  dir.Put("LEVELS/LEVEL1.dll", "changed by someone else\r\n");
  EXPECT_EQ(TakeChangedFiles(), std::vector<std::string>{level});
}

// A data set names some files from its folder and others from the root; two files of one
// folder, one named each way, are each reported, and an own write named either way is not.
TEST_F(FileWatchTest, AFolderNamedFromTheWorkingDirectoryAndFromTheRootIsOneWatch) {
  WorkingDirectoryChange inside(dir.Path());
  const std::string fromHere = "LEVELS\\LEVEL2.dll";
  ASSERT_EQ(WatchFile(fromHere), 1);
  ASSERT_EQ(WatchFile(level), 1);  // the folder again, by its name from the root
  dir.Put("LEVELS/LEVEL2.dll", "TILE\r\n");
  EXPECT_EQ(TakeChangedFiles(), std::vector<std::string>{fromHere});
  dir.Put("LEVELS/LEVEL1.dll", "TILE\r\n");
  EXPECT_EQ(TakeChangedFiles(), std::vector<std::string>{level});

  int file = CreateTextFile(-1, fromHere);
  ASSERT_NE(file, 0);
  WriteTextLine(file, "ENGINETILEINFOEND");
  ASSERT_EQ(CloseTextFile(file), 1);
  EXPECT_TRUE(TakeChangedFiles().empty());
}

}  // namespace
