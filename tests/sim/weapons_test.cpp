/*
 * Tests FireWeapon, ResetFromTemplate and UpdateFiring. FireWeapon takes engine.sim.currentObject
 * as the shooter and activates a dormant object from the weapon's pool. It places that object from
 * the shooter's or the player's position and size. UpdateFiring decides when enemies fire, turns
 * one-shot fire requests into player shots, and starts the death sequence. The fixture puts a 20 x
 * 30 player at (100, 100) as playerObject; AddDormant adds inactive pool members at the origin.
 */
#include "sim/weapons.h"

#include <gtest/gtest.h>

#include "case_names.h"
#include "sim_fixture.h"
#include "world/object_ids.h"

namespace {

class WeaponsTest : public SimTest {
 protected:
  int player = -1;

  void SetUp() override {
    SimTest::SetUp();
    player = Add(Player(100, 100, 20, 30));
    engine.sim.playerObject = player;
  }

  // Pool members are found by id, so the id given here is the pool the object joins.
  static int AddDormant(int id, float width = 6, float height = 4) {
    WorldObject o = Thing(0, 0, width, height);
    o.id = id;
    o.active = 0;
    return Add(o);
  }
};

struct PlacementCase {
  int weapon;
  int x, y;
};

class WeaponPlacementTest : public WeaponsTest,
                            public ::testing::WithParamInterface<PlacementCase> {};

// Shooter at (200, 50) sized 16 x 10; spawned objects 6 x 4; player at (100, 100) 20 x 30.
TEST_P(WeaponPlacementTest, SpawnedObjectIsPlacedForItsWeapon) {
  const PlacementCase& c = GetParam();
  const int shooter = Add(Thing(200, 50, 16, 10));
  // The dormant object is added after the shooter, so FireWeapon must find it by pool, not by
  // position in the list.
  const int k = AddDormant(c.weapon);
  engine.sim.currentObject = shooter;
  FireWeapon(c.weapon);
  EXPECT_EQ(engine.sim.shooterObject, shooter);
  EXPECT_EQ(Obj(k).active, 1);
  EXPECT_EQ(Obj(k).x, c.x);
  EXPECT_EQ(Obj(k).y, c.y);
}

std::string PlacementName(const ::testing::TestParamInfo<PlacementCase>& info) {
  return "Weapon" + NumberName(info.param.weapon);
}

// PlacementName names each case by its weapon number.
INSTANTIATE_TEST_SUITE_P(Weapons, WeaponPlacementTest,
                         ::testing::Values(PlacementCase{weapon::kPlayerShot, 110, 128},
                                           PlacementCase{weapon::kBolt, 200, 53},
                                           PlacementCase{weapon::kFlak, 205, 58},
                                           PlacementCase{weapon::kBomb, 205, 58},
                                           PlacementCase{weapon::kDebris, 196, 58}),
                         PlacementName);

TEST_F(WeaponsTest, PlayerShotRemembersItsHomeAndPlaysTheShotClip) {
  // The recording media calls report only the clips in loadedClips as loaded, so clip 5 can be
  // played.
  loadedClips = {5};
  const int shot = AddDormant(5);
  FireWeapon(weapon::kPlayerShot);
  // The shot's start, (110, 128), is stored in fx and fy as well as being its position.
  EXPECT_EQ(Obj(shot).fx, 110);
  EXPECT_EQ(Obj(shot).fy, 128);
  EXPECT_EQ(CallsOf(MediaCall::Sound), (std::vector<MediaCall>{{MediaCall::Sound, 5, 0}}));
}

// Two pool members take two shots. The third request finds none dormant and plays no Sound call
// either.
TEST_F(WeaponsTest, FirstDormantObjectOfThePoolIsUsedAndAFullPoolSpawnsNothing) {
  loadedClips = {5};
  const int first = AddDormant(5), second = AddDormant(5);
  FireWeapon(weapon::kPlayerShot);
  EXPECT_EQ(Obj(first).active, 1);
  EXPECT_EQ(Obj(second).active, 0);
  FireWeapon(weapon::kPlayerShot);
  mediaCalls.clear();
  FireWeapon(weapon::kPlayerShot);
  EXPECT_TRUE(CallsOf(MediaCall::Sound).empty());
}

// An inactive shooter fires nothing. Id 33 and out-of-range numbers are no weapons, so the object
// with id 33 stays dormant.
TEST_F(WeaponsTest, DeadShooterWeaponsWithoutObjectsAndUnknownWeaponsSpawnNothing) {
  WorldObject dead = Thing(200, 50);
  dead.active = 0;
  const int shooter = Add(dead);
  const int projectile = AddDormant(20);
  const int odd = AddDormant(33);
  engine.sim.currentObject = shooter;
  FireWeapon(weapon::kBolt);
  FireWeapon(33);
  FireWeapon(12345);
  FireWeapon(-7);
  EXPECT_EQ(Obj(projectile).active, 0);
  EXPECT_EQ(Obj(odd).active, 0);
}

TEST_F(WeaponsTest, RelaunchWeaponRevivesADeadEnemyFromItsTemplate) {
  const int shooter = Add(Thing(200, 50, 16, 10));
  WorldObject husk = Thing(0, 0, 1, 1);
  husk.id = object_id::kEnemy;
  husk.active = 0;
  husk.type = 3;
  husk.collision = 0;
  const int k = Add(husk);
  // The template for type 3 supplies every field the revived enemy must take.
  TypeTemplate& t = engine.typeTemplates[3];
  t = TypeTemplate{};
  t.transparency = 200;
  t.moveH = -1.5f;
  t.moveV = 0.5f;
  t.hp = 4;
  t.velo = 2;
  t.rotate = 2.5f;
  t.collision = 1;
  t.active = 1;
  t.width = 32;
  t.height = 24;
  engine.sim.currentObject = shooter;
  FireWeapon(weapon::kRelaunchedEnemy);
  const WorldObject& e = Obj(k);
  // x is found from the husk's height of 1 before the template's 32 x 24 size is copied.
  EXPECT_EQ(e.x, 199);  // its own (old) height to the left of the shooter
  EXPECT_EQ(e.y, 58);
  EXPECT_EQ(e.transparency, 200);
  EXPECT_EQ(e.moveH, -1.5f);
  EXPECT_EQ(e.hp, 4);
  EXPECT_EQ(e.rotate, 2);  // 2.5 rounds to even
  EXPECT_EQ(e.collision, 1);
  EXPECT_EQ(e.active, 1);
  EXPECT_EQ(e.width, 32);
  EXPECT_EQ(e.height, 24);
}

TEST_F(WeaponsTest, ResetFromATypeOutsideTheTemplatesChangesNothing) {
  WorldObject o = Thing(10, 10);
  o.type = 514;
  o.hp = 3;
  const int k = Add(o);
  // Types 514 and -1 both leave hp at 3: neither selects a template.
  ResetFromTemplate(k);
  Obj(k).type = -1;
  ResetFromTemplate(k);
  EXPECT_EQ(Obj(k).hp, 3);
}

TEST_F(WeaponsTest, EnemiesFireInTurnOnlyWhileFullyOnScreen) {
  WorldObject enemy = Thing(300, 200);
  enemy.id = object_id::kEnemy;
  enemy.useWeapon = weapon::kBolt;
  const int e = Add(enemy);
  const int projectile = AddDormant(20);
  // With interval 2, the first two calls only count. The third fires and resets enemyFireCounter
  // to 0.
  engine.sim.enemyFireInterval = 2;
  engine.sim.currentObject = e;
  UpdateFiring();
  UpdateFiring();
  EXPECT_EQ(Obj(projectile).active, 0);
  UpdateFiring();  // the third update is the turn
  EXPECT_EQ(Obj(projectile).active, 1);
  EXPECT_EQ(engine.sim.enemyFireCounter, 0);

  Obj(projectile).active = 0;
  // At x 0 the enemy touches the edge. Its turn then fires nothing, though the counter is due.
  Obj(e).x = 0;  // on the edge: not fully on screen
  engine.sim.enemyFireCounter = 2;
  UpdateFiring();
  EXPECT_EQ(Obj(projectile).active, 0);
}

TEST_F(WeaponsTest, EachFireRequestFiresOneShotWhileThePlayerLives) {
  const int a = AddDormant(5), b = AddDormant(5), c = AddDormant(5);
  // A state of 1 is a fresh request. UpdateFiring sets it to -1 and fires one shot, and a second
  // call fires no more.
  engine.sim.keyFireState = 1;
  UpdateFiring();
  EXPECT_EQ(engine.sim.keyFireState, -1);
  UpdateFiring();
  EXPECT_EQ(Obj(a).active + Obj(b).active, 1);
  engine.sim.padFireState = 1;
  UpdateFiring();
  EXPECT_EQ(engine.sim.padFireState, -1);
  EXPECT_EQ(Obj(b).active, 1);
  // With the player inactive, a request is still consumed but spawns nothing.
  Obj(player).active = 0;
  engine.sim.keyFireState = 1;
  UpdateFiring();
  EXPECT_EQ(engine.sim.keyFireState, -1);
  EXPECT_EQ(Obj(c).active, 0);
}

TEST_F(WeaponsTest, DeathShowsTheBannerAtTheNextFireTurnAndTheOldPlayerSinks) {
  const int banner = AddDormant(14, 200, 50);
  Obj(player).hp = 0;
  engine.sim.playerDead = true;
  // Setting the counter to the interval makes this call a fire turn.
  engine.sim.enemyFireCounter = engine.sim.enemyFireInterval;
  UpdateFiring();
  EXPECT_EQ(Obj(banner).active, 1);
  // x 160 centres the 200-wide banner on the 640-wide screen.
  EXPECT_EQ(Obj(banner).x, 160);
  EXPECT_EQ(Obj(banner).y, 100);
  EXPECT_EQ(engine.sim.levelInMotion, 0);
  // The old player loses its playerId and is set to fade, sink and expand.
  EXPECT_EQ(Obj(player).playerId, 0);
  EXPECT_EQ(Obj(player).fadeStep, 1);
  EXPECT_EQ(Obj(player).moveV, 1.0f);
  EXPECT_EQ(Obj(player).expansionValue, 1.0f);
}

}  // namespace
