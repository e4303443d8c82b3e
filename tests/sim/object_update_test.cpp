#include <gtest/gtest.h>

#include "case_names.h"
#include "sim/frame_update.h"
#include "sim_fixture.h"
#include "world/movement_modes.h"
#include "world/object_ids.h"

namespace {

using ObjectUpdateTest = SimTest;

struct DespawnCase {
  int id;
  int x, y;
  float width;
  bool staysLive;
};

class DespawnTest : public SimTest, public ::testing::WithParamInterface<DespawnCase> {};

TEST_P(DespawnTest, ObjectsLeavingTheScreenAreSwitchedOff) {
  const DespawnCase& c = GetParam();
  WorldObject o = Thing(c.x, c.y, c.width, 10);
  o.id = c.id;
  const int i = Add(o);
  Update(i);
  EXPECT_EQ(Obj(i).active == 1, c.staysLive);
}

std::string DespawnName(const ::testing::TestParamInfo<DespawnCase>& info) {
  const DespawnCase& c = info.param;
  return "Id" + NumberName(c.id) + "AtX" + NumberName(c.x) + "Y" + NumberName(c.y) + "Width" +
         NumberName(c.width);
}

// Screen 640 x 400: 99 % is 633.6 -> 634 and 396.
INSTANTIATE_TEST_SUITE_P(
    Edges, DespawnTest,
    ::testing::Values(DespawnCase{0, -1, 100, 1.5f, false},  // right edge at 0.5
                      DespawnCase{0, -1, 100, 2.0f, true},
                      DespawnCase{0, 0, 100, 1.0f, true},  // integer width: right edge at 1
                      DespawnCase{object_id::kPlayerShot, 634, 100, 10, true},
                      DespawnCase{object_id::kPlayerShot, 635, 100, 10, false},
                      DespawnCase{object_id::kBolt, 1, 100, 10, true},
                      DespawnCase{object_id::kBolt, 0, 100, 10, false},
                      DespawnCase{object_id::kFlak, 5, 0, 10, false},
                      DespawnCase{object_id::kFlak, 0, 5, 10, false},
                      DespawnCase{object_id::kFlak, 5, 5, 10, true},
                      DespawnCase{object_id::kBomb, 5, 397, 10, false},
                      DespawnCase{object_id::kBomb, 5, 396, 10, true},
                      DespawnCase{object_id::kBonus, 0, 100, 10, false},
                      DespawnCase{object_id::kBonus, 5, 397, 10, false},
                      DespawnCase{object_id::kEnemy, 0, 0, 10, true}),
    DespawnName);

struct LeftEdgeCase {
  int x;
  float width;
  bool dies;
};

class PlayerLeftEdgeTest : public SimTest, public ::testing::WithParamInterface<LeftEdgeCase> {};

// The scenery pushes the ship over the left edge. Whatever its width (fractional on every
// screen other than the design size), a ship whose right edge is below 1 has lost, and the
// game goes back to the title.
TEST_P(PlayerLeftEdgeTest, PlayerPushedOffTheLeftEdgeDiesAndTheGameReturnsToTheTitle) {
  const LeftEdgeCase& c = GetParam();
  WorldObject player = Player(c.x, 100, c.width, 10);
  // No request to steer by: the ship stays where the scenery left it.
  player.playerMove = movement_mode::kUpOnly;
  const int p = Add(player);
  engine.sim.playerObject = p;
  engine.flow.currentLevel = 1;
  engine.sim.deathDelay = 2;
  engine.sim.tickPeriod = 1;
  engine.sim.tickCountdown = 1;
  Update(p);
  EXPECT_EQ(Obj(p).active, c.dies ? 0 : 1);
  EXPECT_EQ(Obj(p).hp, c.dies ? 0 : 10);
  EXPECT_EQ(engine.sim.playerDead, c.dies ? 1 : 0);
  WorldObject other = Thing(100, 100);
  const int o = Add(other);
  for (int i = 0; i < 5; ++i) Update(o);
  EXPECT_EQ(engine.flow.currentLevel, c.dies ? 0 : 1);
}

std::string LeftEdgeName(const ::testing::TestParamInfo<LeftEdgeCase>& info) {
  return "Width" + NumberName(info.param.width) + "AtX" + NumberName(info.param.x);
}

INSTANTIATE_TEST_SUITE_P(
    Widths, PlayerLeftEdgeTest,
    ::testing::Values(LeftEdgeCase{-30, 20, true},       // right edge at -10
                      LeftEdgeCase{-20, 20, true},       // right edge at 0
                      LeftEdgeCase{-77, 77.04f, true},   // the ship at 1366 x 768: 0.04
                      LeftEdgeCase{-1, 1.5f, true},      // 0.5
                      LeftEdgeCase{-76, 77.04f, false},  // 1.04
                      LeftEdgeCase{-19, 20, false}),     // integer width: right edge at 1
    LeftEdgeName);

// playerObject still names the index of the previous level's ship, where this level has a
// rock left of the screen. The rock is not the ship: nothing dies, and the real ship keeps
// its controls.
TEST_F(ObjectUpdateTest, AnObjectAtAStaleShipIndexIsNotTakenForTheShip) {
  WorldObject rock = Thing(-30, 100, 20, 10);
  rock.hp = 5;
  const int r = Add(rock);
  const int p = Add(Player(200, 100));
  engine.sim.playerObject = r;
  Update(r);
  EXPECT_EQ(Obj(r).hp, 5);
  EXPECT_EQ(engine.sim.playerDead, 0);
  engine.sim.playerMoveX = 1;
  Update(p);
  EXPECT_EQ(engine.sim.playerObject, p);
  EXPECT_EQ(Obj(p).x, 201);
}

TEST_F(ObjectUpdateTest, ObjectSwitchedOffAtTheEdgeStillRunsItsRemainingSteps) {
  WorldObject shot = Thing(635, 100);
  shot.id = object_id::kPlayerShot;
  shot.moveH = 4;
  const int i = Add(shot);
  Update(i);
  EXPECT_EQ(Obj(i).active, 0);
  EXPECT_EQ(Obj(i).x, 639);
}

TEST_F(ObjectUpdateTest, OutsideTheBandOnlyTheLoopWrapAndTickerRun) {
  WorldObject o = Thing(-20, 100);
  o.loopH = 1;
  o.moveH = -3;
  const int i = Add(o);
  Update(i);
  EXPECT_EQ(Obj(i).x, 640);  // wrapped to the right edge, not moved: still outside
  EXPECT_EQ(engine.sim.tickCountdown, 999);
  EXPECT_EQ(engine.sim.enemyFireCounter, 0);
  EXPECT_EQ(Obj(i).active, 1);
}

TEST_F(ObjectUpdateTest, ConditionsReadFieldsAsEarlierStepsLeftThem) {
  // Fading away in step 10 does not stop the later steps of the same update.
  WorldObject o = Thing(100, 100);
  o.fadeStep = 5;
  o.transparency = 1;
  o.moveH = 2;
  const int i = Add(o);
  Update(i);
  EXPECT_EQ(Obj(i).active, 0);
  EXPECT_EQ(Obj(i).transparency, 255);
  EXPECT_EQ(Obj(i).x, 102);
}

TEST_F(ObjectUpdateTest, UpdateOfAnIndexOutsideTheTableDoesNothing) {
  Add(Thing(10, 10));
  engine.sim.touchFade = 40;
  UpdateObject(7);
  UpdateObject(-1);
  EXPECT_EQ(engine.sim.touchFade, 0);
  EXPECT_EQ(engine.sim.tickCountdown, 1000);
}

}  // namespace
