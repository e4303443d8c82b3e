/*
 * Checks that level worlds load from files written into the test folder. Each level sets its enemy
 * fire interval, and a missing level falls back to the title level 0. Records of types without an
 * image are dropped. The status panel is pinned to the play area, and clearing frees only loaded
 * quads. The HUD font is loaded once, and every load names the ship of its own world. PutLevel
 * writes the records for a level number. GamePass copies the main loop's rule of loading only when
 * currentLevel differs from loadedLevel.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "runtime/draw/fonts.h"
#include "runtime/draw/quads.h"
#include "world/object_ids.h"
#include "world/world_files.h"
#include "world_fixture.h"

namespace {

class LevelWorldTest : public WorldFixture {
 protected:
  // Level 2 gives "LEVEL2.dll".
  std::string LevelFile(int level) { return "LEVEL" + std::to_string(level) + ".dll"; }
  void PutLevel(int level, const std::vector<std::vector<std::string>>& records) {
    PutLines(dir, LevelFile(level), WorldLines(records));
  }
  // The main loop's level change: load the level that should run when it is not loaded.
  void GamePass() {
    // The guard makes a second pass on an unchanged level a no-op.
    if (engine.flow.loadedLevel == engine.flow.currentLevel) return;
    // loadedLevel is set before the load, so a fallback that rewrites currentLevel still differs
    // from it. For example, a missing level 3 sets currentLevel to 0 while loadedLevel stays 3, so
    // the next pass loads level 0.
    engine.flow.loadedLevel = engine.flow.currentLevel;
    LoadLevelWorld(engine.config.gameBasePath + std::to_string(engine.flow.currentLevel) + ".dll");
  }
};

TEST_F(LevelWorldTest, LevelsLoadOnChangeAndAMissingLevelFallsBackToTheTitle) {
  PutLevel(0, {Record(0, 1, 1, 8, 8, 0)});
  PutLevel(1, {Record(1, 1, 1, 8, 8, 0), Record(2, 1, 1, 8, 8, 0)});
  GamePass();  // the first pass after start-up (loadedLevel -1)
  // lastObject is the index of the last object: 0 means one object was loaded, -1 means none.
  ASSERT_EQ(engine.world.lastObject, 0);
  EXPECT_EQ(engine.objects[0].type, 0);

  engine.flow.currentLevel = 1;
  GamePass();
  ASSERT_EQ(engine.world.lastObject, 1);
  EXPECT_EQ(engine.objects[1].type, 2);
  GamePass();  // no change, no reload
  EXPECT_EQ(engine.world.lastObject, 1);

  engine.flow.currentLevel = 3;
  GamePass();
  // The missing level leaves the world empty and sends the game back to level 0 in the same call.
  EXPECT_EQ(engine.world.lastObject, -1);
  EXPECT_EQ(engine.flow.currentLevel, 0);
  GamePass();
  ASSERT_EQ(engine.world.lastObject, 0);
  EXPECT_EQ(engine.objects[0].type, 0);
}

TEST_F(LevelWorldTest, EachLevelSetsItsEnemyFireInterval) {
  struct Case {
    int level;
    bool exists;
    int interval, levelAfter, inMotion;
  };
  // Level 1 sets an interval of 500 and the others 1000. The missing level 3 ends on level 0 in
  // motion and leaves playerDead as it was. Each existing level clears playerDead.
  const Case cases[] = {
      {0, true, 1000, 0, 1},
      {1, true, 500, 1, 0},
      {2, true, 1000, 2, 0},
      {3, false, 1000, 0, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.level);
    if (c.exists) PutLevel(c.level, {Record(1, 1, 1, 8, 8, 0)});
    engine.flow.currentLevel = c.level;
    // The interval 7 and playerDead true are planted so that each expectation shows the loader's
    // own value.
    engine.sim.enemyFireInterval = 7;
    engine.sim.playerDead = true;
    LoadLevelWorld(engine.config.gameBasePath + std::to_string(c.level) + ".dll");
    EXPECT_EQ(engine.sim.enemyFireInterval, c.interval);
    EXPECT_EQ(engine.flow.currentLevel, c.levelAfter);
    EXPECT_EQ(engine.sim.levelInMotion, c.inMotion);
    EXPECT_EQ(engine.sim.playerDead, c.exists ? 0 : 1);
  }
}

TEST_F(LevelWorldTest, ATypeWithoutImageSkipsItsWholeRecord) {
  // The middle record uses a type without an image and is dropped whole. The third record then
  // fills slot 1 with its own x and layer.
  PutLevel(2, {Record(1, 1, 1, 8, 8, 0), Record(kTypes - 1, 50, 60, 8, 8, 0),
               Record(3, 70, 80, 8, 8, 4)});
  LoadLevelWorld(dir.Path() + LevelFile(2));
  ASSERT_EQ(engine.world.lastObject, 1);
  EXPECT_EQ(engine.objects[1].type, 3);
  EXPECT_EQ(engine.objects[1].x, 70);
  EXPECT_EQ(engine.objects[1].layer, 4);
  EXPECT_EQ(engine.world.redoTop, 1);
}

TEST_F(LevelWorldTest, StatusPanelIsPinnedToThePlayAreaCorner) {
  // On 1280x1024 the letterbox top is 152. The pinned panel lands at x 0, y 152, and hudBarX takes
  // its width of 300.
  Screen(1280, 1024);
  engine.tileTypes[4].id = object_id::kHudPanel;
  PutLevel(2, {Record(4, 500, 500, 300, 40, 1)});
  LoadLevelWorld(dir.Path() + LevelFile(2));
  ASSERT_EQ(engine.world.lastObject, 0);
  EXPECT_EQ(engine.objects[0].x, 0);
  EXPECT_EQ(engine.objects[0].y, 152);
  EXPECT_FLOAT_EQ(engine.world.hudBarX, 300);
}

TEST_F(LevelWorldTest, ClearingFreesLoadedQuadsButNeverPaletteQuads) {
  PutLevel(2, {Record(1, 1, 1, 8, 8, 0), Record(2, 1, 1, 8, 8, 0)});
  LoadLevelWorld(dir.Path() + LevelFile(2));
  int loaded0 = engine.objects[0].quad;
  int loaded1 = engine.objects[1].quad;
  ASSERT_TRUE(QuadExists(loaded0));
  // A loaded object draws with a quad of its own, not with its type's palette quad.
  EXPECT_NE(loaded0, engine.typeQuad[1]);
  // This placed object shares type 3's palette quad, which ClearWorld must leave standing.
  Place(3, 100, 100, 1);  // draws with type 3's palette quad

  ClearWorld();
  EXPECT_EQ(engine.world.lastObject, -1);
  EXPECT_FALSE(QuadExists(loaded0));
  EXPECT_FALSE(QuadExists(loaded1));
  for (int type = 0; type < kTypesWithImages; ++type) {
    EXPECT_TRUE(QuadExists(engine.typeQuad[type])) << type;
  }
}

TEST_F(LevelWorldTest, TheHudFontIsLoadedOnce) {
  PutLevel(0, {Record(1, 1, 1, 8, 8, 0)});
  LoadLevelWorld(dir.Path() + LevelFile(0));
  EXPECT_EQ(engine.world.hudFontLoaded, 1);
  int font = engine.world.hudFont;
  EXPECT_TRUE(FontExists(font));
  // The second load and the dev world reuse the first font handle.
  LoadLevelWorld(dir.Path() + LevelFile(0));
  LoadDevWorld();
  EXPECT_EQ(engine.world.hudFont, font);
}

// The ship is known from the moment its world is loaded: a stale index from the previous
// world must not name an object of this one. Without a ship, object 0 stands in for it.
TEST_F(LevelWorldTest, EachLoadNamesTheShipOfTheNewWorld) {
  // Marking type 2 with playerId 1 makes each object of type 2 the ship.
  engine.tileTypes[2].playerId = 1;
  PutLevel(1, {Record(1, 1, 1, 8, 8, 0), Record(2, 40, 40, 8, 8, 0)});
  PutLevel(2, {Record(1, 1, 1, 8, 8, 0), Record(3, 1, 1, 8, 8, 0), Record(2, 40, 40, 8, 8, 0)});
  PutLevel(3, {Record(1, 1, 1, 8, 8, 0), Record(3, 1, 1, 8, 8, 0)});
  PutEditorWorld({Record(1, 1, 1, 8, 8, 0), Record(2, 40, 40, 8, 8, 0)});
  const struct {
    std::string path;
    int player;
  } cases[] = {{dir.Path() + LevelFile(1), 1}, {dir.Path() + LevelFile(2), 2},
               {dir.Path() + LevelFile(3), 0}, {dir.Path() + LevelFile(9), 0},
               {dir.Path() + LevelFile(2), 2}, {"editor", 1}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.path);
    // The stale index 1 is planted before each load and must be replaced.
    engine.sim.playerObject = 1;
    if (c.path == "editor") {
      LoadDevWorld();
    } else {
      LoadLevelWorld(c.path);
    }
    EXPECT_EQ(engine.sim.playerObject, c.player);
  }
}

}  // namespace
