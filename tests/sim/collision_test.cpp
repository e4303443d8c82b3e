/*
 * Drives ResolveCollisions and full Update passes over small worlds built around a player ship at
 * 100,100, then checks where objects end up and what each contact leaves behind. The fixture makes
 * the ship the engine's playerObject, and AddSolid adds objects with collision 1, the value that
 * makes them obstacles here. Before each pass a case sets the movement request in engine.sim or on
 * the object (playerMoveX, playerMoveY, velo), because the side an obstacle pushes toward follows
 * that request or the overlap. Later cases cover what a contact does to the touched object: spin,
 * push, fade, removal, touch fade and transport direction.
 */
#include "sim/collision.h"

#include <gtest/gtest.h>

#include "case_names.h"
#include "sim_fixture.h"
#include "world/object_ids.h"
#include "world/touch_codes.h"

namespace {

class CollisionTest : public SimTest {
 protected:
  int player = -1;

  void SetUp() override {
    SimTest::SetUp();
    player = Add(Player(100, 100));
    engine.sim.playerObject = player;
  }

  // Width and height default to 10, so a solid at 105,100 overlaps the 10 by 10 ship at 100,100 by
  // five pixels.
  static int AddSolid(int x, int y, float width = 10, float height = 10) {
    WorldObject o = Thing(x, y, width, height);
    o.collision = 1;
    return Add(o);
  }
};

TEST_F(CollisionTest, PlayerMovingRightIsSnappedLeftOfTheObstacleAndStaysBlocked) {
  WorldObject wall = Thing(112, 95, 10, 40);
  wall.collision = 1;
  const int w = Add(wall);
  // Pushing right for five frames must leave the ship at 101 every frame, with no creep into the
  // wall, and the wall never moves.
  for (int frame = 0; frame < 5; ++frame) {
    engine.sim.playerMoveX = 1;
    Update(player);
    EXPECT_EQ(Obj(player).x, 101) << "frame " << frame;  // right edge one pixel left of 112
  }
  EXPECT_EQ(Obj(w).x, 112);
}

TEST_F(CollisionTest, TouchMoveObstacleIsPushedAlongByTheBlockedPlayer) {
  WorldObject crate = Thing(111, 100);
  crate.collision = 1;
  crate.touchMove = 1;
  const int c = Add(crate);
  // With velo 3 the crate moves from 111 to 114, while the ship stays at 100 with its right edge
  // at 110, one short of where the crate stood.
  Obj(player).velo = 3;
  engine.sim.playerMoveX = 1;
  ResolveCollisions(player);
  EXPECT_EQ(Obj(c).x, 114);
  EXPECT_EQ(Obj(player).x, 100);  // snapped just left of the crate's old place
}

TEST_F(CollisionTest, OverlapFromInsideIsResolvedToTheRightOfTheObstacle) {
  // This solid spans 95 to 115 and the ship's left edge, 100, is past 95, so the ship goes to the
  // right side: 115 plus one gives 116.
  const int j = AddSolid(95, 100, 20, 10);  // the player's left edge is right of JX
  ResolveCollisions(player);
  EXPECT_EQ(Obj(player).x, 116);
  // The second solid spans 105 to 125 and the ship's left edge, 100, is short of 105, so the ship
  // goes left: 105 minus one minus the width of 10 gives 94.
  AddSolid(105, 100, 20, 10);
  Obj(player).x = 100;
  // The first solid is switched off, or the ship at 100 would overlap it again and be pushed
  // right.
  Obj(j).active = 0;
  ResolveCollisions(player);
  EXPECT_EQ(Obj(player).x, 94);  // left edge left of JX: put to the left of it
}

TEST_F(CollisionTest, FallingPlayerStandsOneAboveAndJumpingOnlyBlocksTheStep) {
  // The floor's top edge is at 111, and falling from 99 at speed 3 would put the ship's bottom
  // edge at 112, so the ship is set down at 100.
  const int floor = AddSolid(90, 111, 40, 10);
  Obj(player).y = 99;
  Obj(player).velo = 3;
  engine.sim.playerMoveY = 1;
  ResolveCollisions(player);
  EXPECT_EQ(Obj(player).y, 100);  // bottom edge at 110, one above 111
  EXPECT_EQ(engine.sim.playerFreeV, 0);

  Obj(floor).y = 88;  // a ceiling whose bottom edge is at 98, within the player's reach
  Obj(player).y = 100;
  engine.sim.playerMoveY = -1;
  // Moving up by 3 would put the top edge at 97, inside a ceiling that ends at 98. Vertical
  // freedom is refused, but the ship keeps y 100 instead of being set against the ceiling.
  ResolveCollisions(player);
  EXPECT_EQ(engine.sim.playerFreeV, 0);
  EXPECT_EQ(Obj(player).y, 100);
}

TEST_F(CollisionTest, NothingCollidesWhileThePlayersCollisionIsNotOne) {
  // Any collision value other than 1 on the ship turns collision off for it: the solid at 105 does
  // not block it, and the enemy on top of it costs no hp.
  Obj(player).collision = 2;
  AddSolid(105, 100);
  WorldObject enemy = Thing(100, 100);
  enemy.id = object_id::kEnemy;
  enemy.collision = 1;
  enemy.hp = 3;
  Add(enemy);
  ResolveCollisions(player);
  EXPECT_EQ(Obj(player).x, 100);
  EXPECT_EQ(Obj(player).hp, 10);
}

TEST_F(CollisionTest, PlayerShotNeverBlocksThePlayerButIsAnObstacleForOthers) {
  WorldObject shot = Thing(105, 100);
  shot.id = object_id::kPlayerShot;
  shot.collision = 1;
  const int s = Add(shot);
  // The shot overlaps the ship by five pixels, yet the ship keeps x 100.
  ResolveCollisions(player);
  EXPECT_EQ(Obj(player).x, 100);

  Obj(player).y = 300;  // out of the way of the rock
  WorldObject rock = Thing(96, 100);
  rock.collision = 1;
  rock.moveH = 1;
  const int r = Add(rock);
  Obj(s).touchRotate = 4;
  // The rock's pass starts with no touched object recorded.
  engine.sim.touchedObject = -1;
  // The rock spans 96 to 106 and moves right, so it meets the shot at 105 and gives it its
  // touchRotate as a negative spin.
  ResolveCollisions(r);
  EXPECT_EQ(Obj(s).rotate, -4);  // pushed into from the left: negative spin
}

TEST_F(CollisionTest, TouchRotateSpinsUpToTheLimitPerContact) {
  WorldObject wheel = Thing(111, 100);
  wheel.collision = 1;
  wheel.touchRotate = 3;
  const int w = Add(wheel);
  // Each contact adds the wheel's touchRotate of 3 to its spin, and once the spin reaches 12
  // further contacts add nothing.
  const int expected[] = {3, 6, 9, 12, 12};
  for (int spin : expected) {
    // The ship is put back every round because each resolution snaps it away from the wheel.
    Obj(player).x = 100;
    engine.sim.playerMoveX = 1;
    ResolveCollisions(player);
    EXPECT_EQ(Obj(w).rotate, spin);
  }
}

// One row gives the collisionDestroy code for a touched brick and the active and fadeStep the
// brick must be left with.
struct DestroyCase {
  int collisionDestroy;
  int active, fadeStep;
};

class DestroyTest : public CollisionTest, public ::testing::WithParamInterface<DestroyCase> {};

TEST_P(DestroyTest, CollisionDestroyFadesOrRemovesTheTouchedObject) {
  const DestroyCase& c = GetParam();
  WorldObject brick = Thing(105, 100);
  brick.collision = 1;
  brick.collisionDestroy = static_cast<int8_t>(c.collisionDestroy);
  const int b = Add(brick);
  ResolveCollisions(player);
  EXPECT_EQ(Obj(b).active, c.active);
  EXPECT_EQ(Obj(b).fadeStep, c.fadeStep);
}

// Builds each instance's name from the destroy code, so the four rows are reported apart.
std::string DestroyName(const ::testing::TestParamInfo<DestroyCase>& info) {
  return "CollisionDestroy" + NumberName(info.param.collisionDestroy);
}

// Code 0 leaves the brick as it was. The fade code starts fadeStep at 1 and keeps the brick
// active. The vanish code and -1 both switch it off at once.
INSTANTIATE_TEST_SUITE_P(Values, DestroyTest,
                         ::testing::Values(DestroyCase{0, 1, 0},
                                           DestroyCase{touch_effect::kFadeOnContact, 1, 1},
                                           DestroyCase{touch_effect::kVanishOnContact, 0, 0},
                                           DestroyCase{-1, 0, 0}),
                         DestroyName);

TEST_F(CollisionTest, TouchFadeIsDecidedByTheLastRelevantContactOfThePass) {
  WorldObject glass = Thing(105, 100);
  glass.collision = 1;
  glass.touchTransparency = 90;
  Add(glass);
  // The glass's touchTransparency of 90 becomes engine.sim.touchFade.
  ResolveCollisions(player);
  EXPECT_EQ(engine.sim.touchFade, 90);

  AddSolid(95, 105);  // a later plain contact clears it
  // The ship is put back at 100 so that it overlaps both objects in this pass.
  Obj(player).x = 100;
  ResolveCollisions(player);
  EXPECT_EQ(engine.sim.touchFade, 0);
}

TEST_F(CollisionTest, TransportSolidIsSpunOrDestroyedEvenWhenUntouched) {
  WorldObject belt = Thing(400, 300);
  belt.collision = 1;
  belt.transport = touch_effect::kCarryRight;
  belt.touchRotate = 2;
  belt.collisionDestroy = touch_effect::kFadeOnContact;
  const int b = Add(belt);
  // touchFade is set beforehand to show that the pass clears it even though the ship touches
  // nothing.
  engine.sim.touchFade = 50;
  ResolveCollisions(player);
  // The belt at 400,300 is far from the ship, yet its spin and fade are still applied; only the
  // transport direction needs an actual touch.
  EXPECT_EQ(Obj(b).rotate, 2);
  EXPECT_EQ(Obj(b).fadeStep, 1);
  EXPECT_EQ(engine.sim.touchFade, 0);
  EXPECT_EQ(engine.sim.transportDirH, 0);
}

TEST_F(CollisionTest, PlayerOnATransportRecordsItsDirection) {
  WorldObject belt = Thing(95, 108, 30, 10);  // top edge within the player's height
  belt.transport = touch_effect::kCarryLeft;
  Add(belt);
  ResolveCollisions(player);
  EXPECT_EQ(engine.sim.transportDirH, -1);
  EXPECT_EQ(engine.sim.transportDirV, 0);
}

// A transport object that is switched off (a booster destroyed at its first pass, or one
// not yet come) neither carries the ship nor touches it.
TEST_F(CollisionTest, OnlyLiveTransportsCarryTheShip) {
  // Values 0 and -1 count as off, and both 1 and 2 carry.
  for (int active : {0, -1, 1, 2}) {
    SCOPED_TRACE(active);
    // Shrinking the list to its first entry removes the previous round's belt, lastObject is kept
    // in step, and the directions are cleared so that each round starts from zero.
    engine.objects.resize(1);
    engine.world.lastObject = 0;
    engine.sim.transportDirH = engine.sim.transportDirV = 0;
    WorldObject belt = Thing(95, 108, 30, 10);  // top edge within the player's height
    belt.transport = touch_effect::kCarryRight;
    belt.active = static_cast<int8_t>(active);
    Add(belt);
    ResolveCollisions(player);
    EXPECT_EQ(engine.sim.transportDirH, active >= 1 ? 1 : 0);
  }
}

TEST_F(CollisionTest, MovingObjectsPassThroughEachOtherReportingEachContact) {
  WorldObject shot = Thing(300, 200);
  shot.id = object_id::kPlayerShot;
  shot.collision = 1;
  shot.moveH = 4;
  const int s = Add(shot);
  WorldObject enemy = Thing(305, 200);
  enemy.id = object_id::kEnemy;
  enemy.collision = 1;
  enemy.moveH = -1;
  const int e = Add(enemy);
  // Both objects move and overlap, but neither is held back: positions stay put, the contact rules
  // still run (the shot is used up, the enemy fades) and no push is recorded.
  ResolveCollisions(s);
  EXPECT_EQ(Obj(s).x, 300);
  EXPECT_EQ(Obj(e).x, 305);
  EXPECT_EQ(Obj(s).active, 0);  // the contact rules used the shot up
  EXPECT_EQ(Obj(e).fadeStep, 5);
  EXPECT_EQ(engine.sim.pushFactorH, 0);
}

// The pointer collides so that it can press the buttons; the ship never feels it.
TEST_F(CollisionTest, ThePointerNeitherBlocksNorTouchesThePlayerButMeetsEverythingElse) {
  for (const bool hardware : {true, false}) {
    SCOPED_TRACE(hardware ? "hardware pointer" : "emulated pointer");
    // SetUp runs again each round, so the second pointer kind starts from a fresh world.
    SetUp();
    WorldObject pointer = Thing(95, 100, 20, 10);  // over the ship's left edge
    pointer.collision = 1;
    pointer.moveH = -1;
    (hardware ? pointer.isHwMousePointer : pointer.isEmuMousePointer) = 1;
    const int m = Add(pointer);
    // The ship gets touchRotate and touchMove so that any touch from the pointer would show as
    // spin or movement.
    Obj(player).touchRotate = 4;
    Obj(player).touchMove = 1;
    engine.sim.playerMoveX = -1;
    ResolveCollisions(player);
    EXPECT_EQ(Obj(player).x, 100);  // a wall there would snap it to 116
    EXPECT_EQ(engine.sim.playerFreeH, 1);
    // In its own pass the pointer moves left over the ship, yet the ship neither spins nor moves.
    ResolveCollisions(m);
    EXPECT_EQ(Obj(player).rotate, 0);
    EXPECT_EQ(Obj(player).x, 100);

    // A rock spanning 90 to 100 overlaps the pointer's 95 to 115 and, unlike the ship, gets spun.
    WorldObject rock = Thing(90, 100);
    rock.collision = 1;
    rock.touchRotate = 4;
    const int r = Add(rock);
    ResolveCollisions(m);
    EXPECT_NE(Obj(r).rotate, 0);
  }
}

}  // namespace
