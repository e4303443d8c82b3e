#include "app/user_copy.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "runtime/base/scratch_directory.h"

namespace {

namespace fs = std::filesystem;

class UserCopyTest : public testing::Test {
 protected:
  void SetUp() override {
    installed_.Put("_DATA/ini.txt", "root v1");
    installed_.Put("LEVELS/LEVEL1.dll", "level v1");
    installed_.Put("DEV/FDEVWORLD.dll", "shipped editor world");
    setenv("XDG_DATA_HOME", home_.Path().c_str(), 1);
  }
  void TearDown() override { unsetenv("XDG_DATA_HOME"); }

  fs::path Prepare(const std::string& version) {
    std::string error;
    fs::path copy = PrepareUserCopy(installed_.Path(), version, error);
    EXPECT_EQ(error, "");
    return copy;
  }

  ScratchDirectory installed_;
  ScratchDirectory home_;
};

TEST_F(UserCopyTest, FirstStartCopiesTheGame) {
  EXPECT_EQ(Prepare("1.0.0"), fs::path(home_.Path()) / "orbix");
  EXPECT_EQ(home_.Take("orbix/_DATA/ini.txt"), "root v1");
  EXPECT_EQ(home_.Take("orbix/DEV/FDEVWORLD.dll"), "shipped editor world");
}

TEST_F(UserCopyTest, ANewVersionRefreshesTheGameAndKeepsTheUsersFiles) {
  Prepare("1.0.0");
  home_.Put("orbix/DEV/FDEVWORLD.dll", "my world");
  home_.Put("orbix/LEVELS/LEVEL1.recovered.dll", "recovered");
  home_.Put("orbix/LEVELS/LEVEL1.dll", "edited by hand");
  installed_.Put("_DATA/ini.txt", "root v2");
  installed_.Put("DEV/NEWWORLD.dll", "new shipped world");

  Prepare("1.0.0");   // same version: nothing copied
  EXPECT_EQ(home_.Take("orbix/_DATA/ini.txt"), "root v1");

  Prepare("1.1.0");
  EXPECT_EQ(home_.Take("orbix/_DATA/ini.txt"), "root v2");
  EXPECT_EQ(home_.Take("orbix/LEVELS/LEVEL1.dll"), "level v1");
  EXPECT_EQ(home_.Take("orbix/DEV/FDEVWORLD.dll"), "my world");
  EXPECT_EQ(home_.Take("orbix/DEV/NEWWORLD.dll"), "new shipped world");
  EXPECT_EQ(home_.Take("orbix/LEVELS/LEVEL1.recovered.dll"), "recovered");
}

TEST_F(UserCopyTest, TheCopyGoesUnderHomeWithoutXdgDataHome) {
  unsetenv("XDG_DATA_HOME");
  const char* home = std::getenv("HOME");
  const std::string saved = home ? home : "";
  setenv("HOME", home_.Path().c_str(), 1);
  EXPECT_EQ(UserDataHome(), fs::path(home_.Path()) / ".local" / "share");
  setenv("XDG_DATA_HOME", "relative/dir", 1);   // not absolute: ignored
  EXPECT_EQ(UserDataHome(), fs::path(home_.Path()) / ".local" / "share");
  setenv("HOME", saved.c_str(), 1);
}

TEST_F(UserCopyTest, ACopyThatCannotBeMadeIsReported) {
  home_.Put("orbix", "a file where the directory should be");
  std::string error;
  EXPECT_TRUE(PrepareUserCopy(installed_.Path(), "1.0.0", error).empty());
  EXPECT_NE(error.find("cannot"), std::string::npos) << error;
}

}  // namespace
