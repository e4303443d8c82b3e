// orbix --watch: which changes load a world again, and which do not.
#include "engine/live_reload.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "engine/level_flow.h"
#include "runtime/base/file_watch.h"
#include "runtime/base/text_file.h"
#include "world/editor_notice.h"
#include "world/world_files.h"
#include "world/world_fixture.h"

namespace {

class LiveReloadTest : public WorldFixture {
 protected:
  void SetUp() override {
    WorldFixture::SetUp();
    InitFileTable();
    engine.paths.levelFilePath = dir.Path() + "LEVEL1.dll";
    PutLines(dir, "LEVEL1.dll", WorldLines({Record(1, 0, 0, 8, 8, 0)}));
    PutEditorWorld({Record(1, 0, 0, 8, 8, 0)});
    engine.flow.currentLevel = engine.flow.loadedLevel = 1;
    EnableLiveReload();
    ReloadChangedWorld();  // starts watching
  }
  void TearDown() override { StopWatchingFiles(); }

  bool LevelMarkedForReload() const { return engine.flow.loadedLevel != engine.flow.currentLevel; }
};

TEST_F(LiveReloadTest, WhatLoadsAgainAndWhatDoesNot) {
  // The level being played, saved whole by someone else: this pass loads it again.
  PutLines(dir, "LEVEL1.dll", WorldLines({Record(1, 0, 0, 8, 8, 0), Record(2, 5, 5, 8, 8, 1)}));
  ReloadChangedWorld();
  EXPECT_TRUE(LevelMarkedForReload());
  engine.flow.loadedLevel = engine.flow.currentLevel;

  // Cut short: one line on standard error, and the level stays.
  PutLines(dir, "LEVEL1.dll", {"TILE", "1", "0"});
  testing::internal::CaptureStderr();
  ReloadChangedWorld();
  const std::string said = testing::internal::GetCapturedStderr();
  EXPECT_FALSE(LevelMarkedForReload());
  EXPECT_NE(said.find("LEVEL1.dll changed but the record on line 1 is cut short"),
            std::string::npos)
      << said;
  EXPECT_EQ(std::count(said.begin(), said.end(), '\n'), 1);

  // The editor's world file in the game: not the world being played.
  PutEditorWorld({Record(1, 0, 0, 8, 8, 0), Record(1, 1, 1, 8, 8, 0)});
  ReloadChangedWorld();
  EXPECT_FALSE(LevelMarkedForReload());

  // In the FREE editor with nothing unsaved, it loads as F6 does; with unsaved work it
  // does not.
  engine.config.buildMode = 1;
  engine.config.worldMode = "FREE";
  engine.editor.editorUnsaved = true;
  PutEditorWorld({Record(1, 0, 0, 8, 8, 0), Record(1, 1, 1, 8, 8, 0), Record(1, 2, 2, 8, 8, 0)});
  ReloadChangedWorld();
  EXPECT_EQ(engine.world.lastObject, -1);
  engine.editor.editorUnsaved = false;
  PutEditorWorld({Record(1, 0, 0, 8, 8, 0), Record(1, 1, 1, 8, 8, 0), Record(1, 2, 2, 8, 8, 0)});
  ReloadChangedWorld();
  EXPECT_EQ(engine.world.lastObject, 2);

  // Our own save (F11) loads nothing: a load would make the edited world level 1 again.
  engine.flow.currentLevel = 5;
  SaveDevWorld();
  ReloadChangedWorld();
  EXPECT_EQ(engine.flow.currentLevel, 5);
}

}  // namespace

namespace {

// Another program saves the editor's world file while the editor holds unsaved work: the
// work is kept in the recovery file, the designer is told what F6 and F11 will do, and F11
// keeps the other program's version as a backup before replacing it.
TEST_F(LiveReloadTest, AnOutsideSaveOverUnsavedEditorWorkIsNeverLostEitherWay) {
  engine.config.buildMode = 1;
  engine.config.worldMode = "FREE";
  engine.paths.appDirectory = dir.Path();
  Place(4, 40, 50, 1);
  engine.editor.editorUnsaved = true;
  ASSERT_TRUE(WriteWorldFile(dir.Path() + "ours.dll"));
  const std::vector<std::string> theirs = WorldLines(
      {Record(1, 0, 0, 8, 8, 0), Record(2, 9, 9, 8, 8, 0)});
  PutLines(dir, "FDEVWORLD.dll", theirs);

  testing::internal::CaptureStderr();
  ReloadChangedWorld();
  const std::string said = testing::internal::GetCapturedStderr();
  EXPECT_EQ(engine.world.lastObject, 0) << "the editor's world stays";
  EXPECT_EQ(dir.Take("FDEVWORLD.recovered.dll"), dir.Take("ours.dll"));
  EXPECT_NE(said.find("orbix: FDEVWORLD.dll was saved by another program\n"), std::string::npos)
      << said;
  EXPECT_NE(said.find("orbix: F6 loads it; F11 replaces it, keeping it as FDEVWORLD.dll.bak\n"),
            std::string::npos)
      << said;
  EXPECT_FALSE(EditorNoticeLines().empty());

  testing::internal::CaptureStderr();
  SaveDevWorld();
  testing::internal::GetCapturedStderr();
  EXPECT_EQ(TakeLines(dir, "FDEVWORLD.dll.bak"), theirs);
  EXPECT_EQ(dir.Take("FDEVWORLD.dll"), dir.Take("ours.dll"));

  // Saved since: the next F11 replaces the file without another backup.
  std::filesystem::remove(dir.Path() + "FDEVWORLD.dll.bak");
  SaveDevWorld();
  EXPECT_FALSE(FileExists(dir, "FDEVWORLD.dll.bak"));
}

// A level reloaded under --watch in the game after editing keeps the editor's work first.
TEST_F(LiveReloadTest, AReloadedLevelKeepsUnsavedEditorWorkFirst) {
  Place(4, 40, 50, 1);
  engine.editor.editorUnsaved = true;
  PutLines(dir, "LEVEL1.dll", WorldLines({Record(1, 0, 0, 8, 8, 0), Record(2, 5, 5, 8, 8, 1)}));
  testing::internal::CaptureStderr();
  ReloadChangedWorld();
  EXPECT_TRUE(LevelMarkedForReload());
  LoadLevelIfChanged();  // the same pass
  testing::internal::GetCapturedStderr();
  EXPECT_EQ(TakeLines(dir, "FDEVWORLD.recovered.dll"), WorldLines({Record(4, 40, 50, 8, 8, 1)}));
  EXPECT_EQ(engine.world.lastObject, 1) << "the level as saved";
}

}  // namespace
