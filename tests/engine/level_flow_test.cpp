/*
 * Checks how level numbers become level file names, when a level change loads a file and lifts a
 * paused simulation, and which objects DeactivateFixedKinds switches off and over which range of
 * the object table.
 */
#include "engine/level_flow.h"

#include <gtest/gtest.h>

#include <climits>

#include "state/engine_state.h"
#include "world/object_ids.h"

namespace {

class LevelFlowTest : public testing::Test {
 protected:
  // Each test starts from a fresh engine record with SetStartValues applied, so no path, level
  // number or object table carries over between tests.
  void SetUp() override {
    engine = EngineState{};
    SetStartValues();
  }
};

TEST_F(LevelFlowTest, LevelFileNameForAnyLevelNumber) {
  engine.config.gameBasePath = "C:\\orbix\\_DATA\\LEVEL";
  engine.config.levelFileExtension = ".dll";
  const struct {
    int level;
    const char* expected;
  } cases[] = {
      {0, "C:\\orbix\\_DATA\\LEVEL0.dll"},
      {1, "C:\\orbix\\_DATA\\LEVEL1.dll"},
      {-1, "C:\\orbix\\_DATA\\LEVEL-1.dll"},
      {-1000, "C:\\orbix\\_DATA\\LEVEL-1000.dll"},
      {INT_MIN, "C:\\orbix\\_DATA\\LEVEL-2147483648.dll"},
  };
  // The number is written in decimal between base path and extension, sign included, so INT_MIN
  // gives all ten of its digits after the minus.
  for (const auto& c : cases) EXPECT_EQ(LevelFileName(c.level), c.expected) << c.level;
}

// With the base path and extension as SetStartValues leaves them, only the decimal number remains.
TEST_F(LevelFlowTest, WithoutTheGameTheLevelIsItsBareNumber) { EXPECT_EQ(LevelFileName(7), "7"); }

// Pause on the title and then Space would leave sector 1 frozen under its banner: loading
// another level lets go of the hold; staying on the level keeps it.
TEST_F(LevelFlowTest, LoadingAnotherLevelReleasesThePauseHold) {
  // A directory that does not exist: the load in the second pass still counts level 1 as loaded
  // and sets the simulation running again.
  engine.config.gameBasePath = "no such directory/LEVEL";
  engine.config.levelFileExtension = ".dll";
  engine.sim.simulationRunning = false;
  engine.flow.loadedLevel = 0;
  engine.flow.currentLevel = 0;
  LoadLevelIfChanged();
  EXPECT_EQ(engine.sim.simulationRunning, 0) << "no level change, the hold stands";
  engine.flow.currentLevel = 1;
  LoadLevelIfChanged();
  EXPECT_EQ(engine.flow.loadedLevel, 1);
  EXPECT_EQ(engine.sim.simulationRunning, 1);
}

TEST_F(LevelFlowTest, DeactivateFixedKindsPutsThePooledClassesToSleep) {
  engine.objects.assign(50, WorldObject{});
  for (int i = 0; i < 50; ++i) {
    engine.objects[i].id = i;
    engine.objects[i].active = 1;
  }
  engine.world.lastObject = 45;
  DeactivateFixedKinds();
  for (int i = 0; i < 50; ++i) {
    // Indices equal ids here, so these are the ids DeactivateFixedKinds switches off; every other
    // object keeps active at 1.
    const bool pooled = i == 5 || i == 7 || i == 12 || i == 14 || i == 20 || i == 21 || i == 22 ||
                        i == 41;
    EXPECT_EQ(engine.objects[i].active, pooled ? 0 : 1) << "id " << i;
  }
}

TEST_F(LevelFlowTest, DeactivateFixedKindsStopsAtTheLastObject) {
  engine.objects.assign(3, WorldObject{});
  for (WorldObject& object : engine.objects) {
    object.id = object_id::kPlayerShot;
    object.active = 1;
  }
  engine.world.lastObject = 0;
  DeactivateFixedKinds();
  EXPECT_EQ(engine.objects[0].active, 0);
  EXPECT_EQ(engine.objects[1].active, 1);

  // A lastObject of -1 means an empty world, so the loop touches no object at all.
  engine.world.lastObject = -1;
  engine.objects[0].active = 1;
  DeactivateFixedKinds();
  EXPECT_EQ(engine.objects[0].active, 1);

  engine.world.lastObject = 1000;  // beyond the table: only the table's objects are touched
  DeactivateFixedKinds();
  EXPECT_EQ(engine.objects[2].active, 0);
}

}  // namespace
