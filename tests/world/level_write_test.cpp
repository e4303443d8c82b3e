// Where a tool may write a world: only a level file of the data set (or of the folder the
// maker named), never through a link or ".." that leads out, never onto a descriptor.
#include "world/level_write.h"

#include <gtest/gtest.h>

#include <string>

#include "runtime/base/scratch_directory.h"
#include "runtime/base/write_confinement.h"
#include "state/engine_state.h"
#include "support/test_system.h"

namespace {

class LevelWriteTest : public ::testing::Test {
 protected:
  void SetUp() override {
    scratch.Put("data/LEVELS/LEVEL1.dll", "level");
    scratch.Put("data/TYPES/STAR.dll", "descriptor");
    scratch.Put("data/DEV/FDEVWORLD.dll", "world");
    scratch.Put("data/_DATA/ini.txt", "ini");
    scratch.Put("outside/victim.dll", "victim");
    data = scratch.Path() + "data";
    kept = engine;
    engine.config.gameBasePath = data + "/LEVELS\\LEVEL";
    engine.config.descriptorPath = data + "/TYPES\\";
    engine.config.developePath = data + "/DEV\\";
    engine.config.levelFileExtension = ".dll";
    ConfineWritesTo(data);
  }
  void TearDown() override {
    ConfineWritesTo("");
    engine = kept;
  }

  ScratchDirectory scratch;
  std::string data;
  EngineState kept;
};

TEST_F(LevelWriteTest, OnlyLevelFilesOfTheDataSetMayBeWritten) {
  ASSERT_TRUE(MakeLink(scratch.Path() + "outside", data + "/LEVELS/out"));
  ASSERT_TRUE(MakeLink("../../outside/victim.dll", data + "/LEVELS/LEVEL4.dll"));
  ASSERT_TRUE(MakeLink("../TYPES/STAR.dll", data + "/LEVELS/LEVEL5.dll"));
  const WorkingDirectoryChange inside(data);
  struct Case {
    const char* path;
    const char* refusal;  // the start of the reason; empty: may be written
  };
  const Case cases[] = {
      {"LEVELS/LEVEL1.dll", ""},
      {"LEVELS/LEVEL3.DLL", ""},
      {"LEVELS/new/LEVEL9.dll", ""},
      {"DEV/FDEVWORLD.dll", ""},
      // The write replaces a link that stays inside; the descriptor it pointed to stays.
      {"LEVELS/LEVEL5.dll", ""},
      {"TYPES/STAR.dll", "it is no level file of the data set: those are kept in LEVELS and DEV"},
      {"LEVELS/../TYPES/STAR.dll", "it is no level file of the data set"},
      {"LEVEL1.dll", "it is no level file of the data set"},
      {"_DATA/ini.txt", "it is no level file (their names end in .dll)"},
      {"LEVELS/LEVEL1", "it is no level file (their names end in .dll)"},
      {"../outside/LEVEL1.dll", "its folder lies outside"},
      {"LEVELS/../../outside/LEVEL1.dll", "its folder lies outside"},
      {"LEVELS/out/LEVEL1.dll", "its folder lies outside"},
      {"LEVELS/LEVEL4.dll", "it is a link that leads outside"},
      {"LEVELS", "it is not a regular file"},
  };
  for (const Case& c : cases) {
    const std::string refusal = LevelWriteRefusal(c.path);
    EXPECT_EQ(refusal.substr(0, std::string(c.refusal).size()), c.refusal)
        << c.path << ": " << refusal;
    if (*c.refusal == '\0') EXPECT_EQ(refusal, "") << c.path;
    else EXPECT_NE(refusal, "") << c.path;
  }
}

// A world the maker names outside any data set goes where it was named, by the same test.
TEST_F(LevelWriteTest, AWorldOutsideTheDataSetIsALevelFileByItsName) {
  ConfineWritesTo(scratch.Path() + "outside");
  const WorkingDirectoryChange inside(data);
  EXPECT_EQ(LevelWriteRefusal(scratch.Path() + "outside/copy.dll"), "");
  EXPECT_EQ(LevelWriteRefusal(scratch.Path() + "outside/copy.txt"),
            "it is no level file (their names end in .dll)");
}

}  // namespace
