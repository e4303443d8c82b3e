#include "app/user_copy.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

#include "runtime/base/scratch_directory.h"
#include "runtime/base/unprivileged_user.h"
#include "support/test_system.h"

namespace {

namespace fs = std::filesystem;

class UserCopyTest : public testing::Test {
 protected:
  void SetUp() override {
    installed_.Put("_DATA/ini.txt", "root v1");
    installed_.Put("_DATA/app.txt", "app v1");
    installed_.Put("LEVELS/LEVEL1.dll", "level 1 v1");
    installed_.Put("LEVELS/LEVEL2.dll", "level 2 v1");
    installed_.Put("DEV/FDEVWORLD.dll", "shipped editor world");
    SetVariable(kDataHomeVariable, home_.Path().c_str());
  }
  void TearDown() override { UnsetVariable(kDataHomeVariable); }

  fs::path Prepare(const std::string& version) {
    std::string error;
    notices_.str("");
    fs::path copy = PrepareUserCopy(installed_.Path(), version, error, notices_);
    EXPECT_EQ(error, "");
    return copy;
  }

  ScratchDirectory installed_;
  ScratchDirectory home_;
  std::ostringstream notices_;
};

TEST_F(UserCopyTest, FirstStartCopiesTheGame) {
  EXPECT_EQ(Prepare("1.0.0"), fs::path(home_.Path()) / "orbix");
  EXPECT_EQ(home_.Take("orbix/_DATA/ini.txt"), "root v1");
  EXPECT_EQ(home_.Take("orbix/DEV/FDEVWORLD.dll"), "shipped editor world");
  EXPECT_EQ(notices_.str(), "");
}

// What the player changed survives an update, with the new version's file beside it;
// what the player left alone is brought up to date; what the new version drops stays.
TEST_F(UserCopyTest, AnUpdateKeepsWhatThePlayerChanged) {
  Prepare("1.0.0");
  home_.Put("orbix/LEVELS/LEVEL1.dll", "a world of my own");
  home_.Put("orbix/_DATA/app.txt", "app with WINDOWMODE 1");
  home_.Put("orbix/DEV/FDEVWORLD.dll", "my editor world");
  home_.Put("orbix/LEVELS/LEVEL1.recovered.dll", "recovered");
  installed_.Put("_DATA/ini.txt", "root v2");
  installed_.Put("_DATA/app.txt", "app v2");
  installed_.Put("LEVELS/LEVEL1.dll", "level 1 v2");
  installed_.Put("LEVELS/LEVEL3.dll", "level 3 v2");
  fs::remove(installed_.Path() + "LEVELS/LEVEL2.dll");

  Prepare("1.0.0");  // same version: nothing copied
  EXPECT_EQ(home_.Take("orbix/_DATA/ini.txt"), "root v1");

  Prepare("1.1.0");
  struct Case {
    const char* file;
    const char* content;
  };
  const Case cases[] = {
      {"_DATA/ini.txt", "root v2"},  // unchanged: replaced
      {"_DATA/ini.txt.new", "<missing>"},
      {"_DATA/app.txt", "app with WINDOWMODE 1"},  // changed: kept
      {"_DATA/app.txt.new", "app v2"},
      {"LEVELS/LEVEL1.dll", "a world of my own"},
      {"LEVELS/LEVEL1.dll.new", "level 1 v2"},
      {"LEVELS/LEVEL2.dll", "level 2 v1"},  // dropped by the new version: left
      {"LEVELS/LEVEL3.dll", "level 3 v2"},  // new
      {"DEV/FDEVWORLD.dll", "my editor world"},
      {"LEVELS/LEVEL1.recovered.dll", "recovered"},
  };
  for (const Case& c : cases)
    EXPECT_EQ(home_.Take(std::string("orbix/") + c.file), c.content) << c.file;
  const std::string notices = notices_.str();
  for (const char* named : {"_DATA/app.txt.new", "LEVELS/LEVEL1.dll.new", "DEV/FDEVWORLD.dll.new"})
    EXPECT_NE(notices.find(SystemSpelling(named)), std::string::npos) << notices;
  EXPECT_EQ(std::count(notices.begin(), notices.end(), '\n'), 3) << notices;

  // Taking the new file over makes it the player's unchanged copy: the next update
  // replaces it without a word.
  home_.Put("orbix/_DATA/app.txt", "app v2");
  installed_.Put("_DATA/app.txt", "app v3");
  Prepare("1.2.0");
  EXPECT_EQ(home_.Take("orbix/_DATA/app.txt"), "app v3");
  EXPECT_EQ(notices_.str().find("app.txt"), std::string::npos) << notices_.str();
  EXPECT_EQ(home_.Take("orbix/LEVELS/LEVEL1.dll"), "a world of my own");
}

// A copy made before the manifest existed: a file that differs from the new version may be
// the player's, so it is kept.
TEST_F(UserCopyTest, ACopyWithoutAManifestKeepsEveryDifferingFile) {
  Prepare("1.0.0");
  fs::remove(home_.Path() + "orbix/.orbix-manifest");
  installed_.Put("LEVELS/LEVEL1.dll", "level 1 v2");
  Prepare("1.1.0");
  EXPECT_EQ(home_.Take("orbix/LEVELS/LEVEL1.dll"), "level 1 v1");
  EXPECT_EQ(home_.Take("orbix/LEVELS/LEVEL1.dll.new"), "level 1 v2");
  EXPECT_EQ(home_.Take("orbix/_DATA/ini.txt.new"), "<missing>");
}

TEST_F(UserCopyTest, TheCopyGoesUnderHomeWithoutXdgDataHome) {
  UnsetVariable("XDG_DATA_HOME");
  const char* home = std::getenv("HOME");
  const std::string saved = home ? home : "";
  SetVariable("HOME", home_.Path().c_str());
  EXPECT_EQ(UserDataHome(), fs::path(home_.Path()) / ".local" / "share");
  SetVariable("XDG_DATA_HOME", "relative/dir");  // not absolute: ignored
  EXPECT_EQ(UserDataHome(), fs::path(home_.Path()) / ".local" / "share");
  SetVariable("HOME", saved.c_str());
}

// A failure names the file and the system's reason, and the copy is not stamped, so the
// next start tries again and completes it.
TEST_F(UserCopyTest, ACopyThatFailsIsNotStampedAndIsTakenUpAgain) {
  home_.Put("orbix/LEVELS", "a file where the directory should be");
  std::string error;
  EXPECT_TRUE(PrepareUserCopy(installed_.Path(), "1.0.0", error, notices_).empty());
  EXPECT_NE(error.find(SystemSpelling("orbix/LEVELS'")), std::string::npos) << error;
  EXPECT_NE(error.find(": "), std::string::npos) << error;
  EXPECT_EQ(home_.Take("orbix/.orbix-version"), "<missing>");

  fs::remove(home_.Path() + "orbix/LEVELS");
  EXPECT_FALSE(Prepare("1.0.0").empty());
  EXPECT_EQ(home_.Take("orbix/LEVELS/LEVEL2.dll"), "level 2 v1");
  EXPECT_EQ(home_.Take("orbix/.orbix-version"), "1.0.0\n");
}

// A double click starts two copies of the program at once, or more: every one of them
// gets a complete copy, and none of them sees another's half-made files.
TEST_F(UserCopyTest, StartsAtOnceAllGetTheWholeCopy) {
  for (int i = 0; i < 40; ++i)
    installed_.Put("TYPES/TYPE" + std::to_string(i) + ".dll",
                   std::string(20000, char('a' + i % 26)));
  for (int starts : {2, 8}) {
    fs::remove_all(home_.Path() + "orbix");
    const int succeeded = RunInProcessesAtOnce(starts, [&] {
      std::string error;
      std::ostringstream notices;
      const fs::path copy = PrepareUserCopy(installed_.Path(), "1.0.0", error, notices);
      bool whole = !copy.empty();
      for (int t = 0; whole && t < 40; ++t)
        whole = fs::file_size(copy / ("TYPES/TYPE" + std::to_string(t) + ".dll")) == 20000;
      return whole && error.empty() ? 0 : 1;
    });
    EXPECT_EQ(succeeded, starts) << starts << " starts at once";
    EXPECT_EQ(home_.Take("orbix/.orbix-version"), "1.0.0\n");
  }
}

// A FIFO the player made in the copy is the player's: the update neither waits on it nor
// replaces it.
TEST_F(UserCopyTest, AFifoInTheCopyNeverHangsTheUpdate) {
  Prepare("1.0.0");
  const std::string fifo = home_.Path() + "orbix/LEVELS/LEVEL1.dll";
  fs::remove(fifo);
  ASSERT_TRUE(MakeFifo(fifo.c_str()));
  installed_.Put("LEVELS/LEVEL1.dll", "level 1 v2");
  Prepare("1.1.0");
  EXPECT_TRUE(fs::is_fifo(fifo));
  EXPECT_EQ(home_.Take("orbix/LEVELS/LEVEL1.dll.new"), "level 1 v2");
  EXPECT_EQ(home_.Take("orbix/.orbix-version"), "1.1.0\n");
}

TEST_F(UserCopyTest, AFullDiskIsNamed) {
  if (!RunningAsRoot()) GTEST_SKIP() << "mounting a small disk needs root";
  const std::string disk = home_.Path() + "disk";
  fs::create_directories(disk);
  if (!MountSmallDisk(disk, 64)) GTEST_SKIP() << "no tmpfs";
  installed_.Put("LEVELS/BIG.dll", std::string(256 * 1024, 'x'));
  SetVariable(kDataHomeVariable, disk.c_str());
  std::string error;
  EXPECT_TRUE(PrepareUserCopy(installed_.Path(), "1.0.0", error, notices_).empty());
  UnmountDisk(disk);
  EXPECT_NE(error.find("the disk holding " + disk + " is full"), std::string::npos) << error;
}

}  // namespace
