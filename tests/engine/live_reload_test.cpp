// orbix --watch: which changes load a world again, and which do not.
#include "engine/live_reload.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "runtime/base/file_watch.h"
#include "runtime/base/text_file.h"
#include "world/world_files.h"
#include "world/world_fixture.h"

namespace {

class LiveReloadTest : public WorldFixture {
 protected:
  void SetUp() override {
    WorldFixture::SetUp();
    InitFileTable();
    engine.levelFilePath = dir.Path() + "LEVEL1.dll";
    PutLines(dir, "LEVEL1.dll", WorldLines({Record(1, 0, 0, 8, 8, 0)}));
    PutEditorWorld({Record(1, 0, 0, 8, 8, 0)});
    engine.currentLevel = engine.loadedLevel = 1;
    EnableLiveReload();
    ReloadChangedWorld();   // starts watching
  }
  void TearDown() override { StopWatchingFiles(); }

  bool LevelMarkedForReload() const { return engine.loadedLevel != engine.currentLevel; }
};

TEST_F(LiveReloadTest, WhatLoadsAgainAndWhatDoesNot) {
  // The level being played, saved whole by someone else: this pass loads it again.
  PutLines(dir, "LEVEL1.dll", WorldLines({Record(1, 0, 0, 8, 8, 0), Record(2, 5, 5, 8, 8, 1)}));
  ReloadChangedWorld();
  EXPECT_TRUE(LevelMarkedForReload());
  engine.loadedLevel = engine.currentLevel;

  // Cut short: one line on standard error, and the level stays.
  PutLines(dir, "LEVEL1.dll", {"TILE", "1", "0"});
  testing::internal::CaptureStderr();
  ReloadChangedWorld();
  const std::string said = testing::internal::GetCapturedStderr();
  EXPECT_FALSE(LevelMarkedForReload());
  EXPECT_NE(said.find("LEVEL1.dll changed but the record on line 1 is cut short"), std::string::npos)
      << said;
  EXPECT_EQ(std::count(said.begin(), said.end(), '\n'), 1);

  // The editor's world file in the game: not the world being played.
  PutEditorWorld({Record(1, 0, 0, 8, 8, 0), Record(1, 1, 1, 8, 8, 0)});
  ReloadChangedWorld();
  EXPECT_FALSE(LevelMarkedForReload());

  // In the FREE editor with nothing unsaved, it loads as F6 does; with unsaved work it
  // does not.
  engine.buildMode = 1;
  engine.worldMode = "FREE";
  engine.editorUnsaved = 1;
  PutEditorWorld({Record(1, 0, 0, 8, 8, 0), Record(1, 1, 1, 8, 8, 0), Record(1, 2, 2, 8, 8, 0)});
  ReloadChangedWorld();
  EXPECT_EQ(engine.lastObject, -1);
  engine.editorUnsaved = 0;
  PutEditorWorld({Record(1, 0, 0, 8, 8, 0), Record(1, 1, 1, 8, 8, 0), Record(1, 2, 2, 8, 8, 0)});
  ReloadChangedWorld();
  EXPECT_EQ(engine.lastObject, 2);

  // Our own save (F11) loads nothing: a load would make the edited world level 1 again.
  engine.currentLevel = 5;
  SaveDevWorld();
  ReloadChangedWorld();
  EXPECT_EQ(engine.currentLevel, 5);
}

}  // namespace
