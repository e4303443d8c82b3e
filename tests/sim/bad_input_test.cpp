// Whatever a descriptor or world file holds, the walk runs: no crash, no index outside a
// table, no undefined arithmetic (the sanitizer build checks the last).
#include <gtest/gtest.h>

#include <climits>
#include <cmath>
#include <limits>

#include "sim/weapons.h"
#include "sim_fixture.h"
#include "world/object_ids.h"

namespace {

using BadInputTest = SimTest;

// Every number of the record set to one extreme: i for integer fields, f for float fields.
WorldObject Extreme(int i, float f, int id) {
  // b is the extreme narrowed to the int8_t fields modulo 256: INT_MIN gives 0, 200 gives −56, and
  // −1 and INT_MAX both give −1.
  const auto b = static_cast<int8_t>(i);
  WorldObject o;
  // quad, active and layer stay fixed; every other number takes the extreme.
  o.quad = 1;
  o.x = o.y = i;
  o.type = i;
  o.collision = b;
  o.width = o.height = f;
  o.rotate = o.follow = o.emitter = o.transparency = i;
  o.fx = o.fy = f;
  o.goBack = o.touchMove = o.touchTransparency = o.playerId = i;
  o.expansionValue = f;
  o.collisionEmitter = i;
  o.stretch = o.move = o.velo = o.playerMove = f;
  o.plinki = o.gravity = i;
  o.scrollH = o.scrollV = f;
  o.dynamicScrollH = i;
  o.collisionDestroy = b;
  o.active = 1;
  o.launch = i;
  o.globalGravity = f;
  o.followObject = i;
  o.moveH = o.moveV = f;
  o.isEmuMousePointer = o.extraPointerFlag = o.isHwMousePointer = b;
  o.touchRotate = i;
  o.layer = 0;
  o.useLayerScroll = b;
  o.globalScrollH = o.globalScrollV = o.shadow = f;
  o.transport = b;
  o.fadeStep = i;
  o.reflection = b;
  o.flire = i;
  o.id = id;
  o.baseWidth = o.baseHeight = o.baseX = o.baseY = f;
  o.hp = o.useWeapon = i;
  o.shadowOffsetX = o.shadowOffsetY = o.shadowZoom = i;
  // The text holds INT_MAX and INT_MIN joined by an x.
  o.postEffect = "2147483647x-2147483648";
  o.loopH = b;
  return o;
}

constexpr float kNaN = std::numeric_limits<float>::quiet_NaN();
constexpr float kInf = std::numeric_limits<float>::infinity();

// 9 integers × 9 floats × 13 ids gives 1053 worlds of four objects each, every one run for two
// frames.
TEST_F(BadInputTest, WorldOfExtremeObjectsRunsEveryBehaviour) {
  const int ints[] = {INT_MIN, -1, 0, 1, 2, 5, 9, 200, INT_MAX};
  const float floats[] = {kNaN, kInf, -kInf, -1e30f, 1e30f, -3.5f, 0.0f, 0.5f, 7.0f};
  for (int i : ints) {
    for (float f : floats) {
      for (int id : {object_id::kPlayerShip, object_id::kPlayerShot, object_id::kEnemy,
                     object_id::kExplosion, object_id::kGameOverBanner, object_id::kBolt,
                     object_id::kFlak, object_id::kBomb, object_id::kAsteroid, object_id::kTurret,
                     object_id::kBonus, INT_MIN, INT_MAX}) {
        // Each combination starts from an empty table with no player, so nothing carries over from
        // the previous one; lastObject is one less than the object count.
        engine.objects.clear();
        engine.world.lastObject = -1;
        engine.sim.playerObject = -1;
        Add(Extreme(i, f, id));
        Add(Extreme(i, f, object_id::kExplosion));
        Add(Extreme(i, f, object_id::kBonus));
        // An ordinary object with collision on, whose useWeapon and follow still take the extreme
        // integer.
        WorldObject sane = Thing(100, 100);
        sane.id = id;
        sane.collision = 1;
        sane.useWeapon = i;
        sane.follow = i;
        Add(sane);
        engine.world.worldScrollH = f;
        engine.world.worldScrollV = f;
        // The countdown, enemy fire counter and fire key are set to the same values for every
        // combination, so each run starts alike.
        engine.sim.tickCountdown = 1;
        engine.sim.enemyFireCounter = engine.sim.enemyFireInterval;
        engine.sim.keyFireState = 1;
        RunFrames(2);
        // After two frames the last object index must still be 3.
        ASSERT_EQ(engine.world.lastObject, 3);
      }
    }
  }
}

// The object type, lastObject, playerObject, shooterObject and touchedObject all point outside
// their tables, and the type templates are emptied before weapons fire.
TEST_F(BadInputTest, IndicesOutsideTheTablesAreIgnored) {
  const int p = Add(Player(100, 100));
  WorldObject o = Thing(150, 100);
  o.type = 9999;
  o.id = object_id::kEnemy;
  o.active = 0;
  Add(o);
  engine.world.lastObject = 50;  // more than the table holds
  engine.sim.playerObject = 77;
  engine.sim.shooterObject = -5;
  engine.sim.touchedObject = 1234;
  engine.typeTemplates.clear();
  engine.sim.currentObject = p;
  FireWeapon(weapon::kRelaunchedEnemy);
  FireWeapon(weapon::kBolt);
  RunFrames(3);
  EXPECT_EQ(engine.sim.playerObject, p);  // the player's own update records it again
}

// First the table is empty while lastObject and topLayer claim three. Then one object exists but
// topLayer is negative. Neither frame may record a Draw call.
TEST_F(BadInputTest, EmptyTablesAndOddLayerCountsDoNothing) {
  engine.objects.clear();
  engine.world.lastObject = 3;
  engine.world.topLayer = 3;
  RunFrames(2);
  engine.world.lastObject = -1;
  engine.world.topLayer = -4;
  Add(Thing(10, 10));
  engine.world.lastObject = 0;
  RunFrames(1);
  EXPECT_TRUE(CallsOf(MediaCall::Draw).empty());
}

}  // namespace
