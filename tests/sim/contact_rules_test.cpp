/*
 * Runs ReactToContact on pairs of fixture objects and checks what each rule leaves behind: the
 * state of both objects, a pooled explosion or bonus moved to the contact, the player's hp and
 * playerDead, and the sounds recorded. The order of the pair matters: ReactToContact(player,
 * enemy) costs the player hp, while ReactToContact(enemy, player) changes nothing. The ship has
 * type 1, and the template hp of that type caps healing.
 */
#include "sim/contact_rules.h"

#include <gtest/gtest.h>

#include "case_names.h"
#include "sim_fixture.h"
#include "world/object_ids.h"

namespace {

class ContactRulesTest : public SimTest {
 protected:
  int player = -1;

  void SetUp() override {
    SimTest::SetUp();
    WorldObject p = Player(100, 100);
    p.type = 1;
    player = Add(p);
    engine.sim.playerObject = player;
    // Template hp 10 is the most a bonus may heal to. From 8, a bonus worth 2 reaches 10 exactly
    // and is applied, while one worth 3 would pass 10 and heals nothing.
    engine.typeTemplates[1].hp = 10;
  }

  // By default the object sits at 300,200, well away from the ship at 100,100.
  static int AddWithId(int id, int x = 300, int y = 200, int hp = 0) {
    WorldObject o = Thing(x, y);
    o.id = id;
    o.hp = hp;
    return Add(o);
  }
};

TEST_F(ContactRulesTest, ShotEnemyFallsShrinksFadesAndTheExplosionComesToIt) {
  // The clips must then be played as sounds 9 and 12, once each and in that order.
  loadedClips = {9, 12};
  const int shot = AddWithId(object_id::kPlayerShot);
  const int enemy = AddWithId(object_id::kEnemy, 320, 210);
  // The explosion was last used at 24 by 24. The shot brings it back at its base size of 8 by 6 at
  // the enemy's place, with an expansionValue four times the old width: 4 times 24 is 96.
  WorldObject boom = Thing(0, 0, 24, 24);
  boom.id = object_id::kExplosion;
  boom.active = 0;
  boom.baseWidth = 8;
  boom.baseHeight = 6;
  const int explosion = Add(boom);
  ReactToContact(shot, enemy);
  EXPECT_EQ(Obj(shot).active, 0);
  EXPECT_EQ(Obj(enemy).fadeStep, 5);
  // The enemy stops colliding and gets fadeStep 5, expansionValue 1 and moveV 2, so it drops while
  // it fades.
  EXPECT_EQ(Obj(enemy).collision, 0);
  EXPECT_EQ(Obj(enemy).expansionValue, 1.0f);
  EXPECT_EQ(Obj(enemy).moveV, 2.0f);
  const WorldObject& e = Obj(explosion);
  EXPECT_EQ(e.active, 1);
  EXPECT_EQ(e.x, 320);
  EXPECT_EQ(e.y, 210);
  EXPECT_EQ(e.transparency, 255);
  EXPECT_EQ(e.fadeStep, 5);
  EXPECT_EQ(e.expansionValue, 96.0f);  // four times the width of its last use
  EXPECT_EQ(e.width, 8);
  EXPECT_EQ(e.height, 6);
  const std::vector<MediaCall> sounds = {{MediaCall::Sound, 9, 0}, {MediaCall::Sound, 12, 0}};
  EXPECT_EQ(CallsOf(MediaCall::Sound), sounds);
}

TEST_F(ContactRulesTest, ShotKnocksBackAnAsteroidAndShootsProjectilesDown) {
  const int shot = AddWithId(object_id::kPlayerShot);
  WorldObject knock = Thing(300, 200);
  knock.id = object_id::kAsteroid;
  knock.moveH = -3;
  knock.moveV = 1;
  knock.collision = 1;
  const int k = Add(knock);
  ReactToContact(shot, k);
  // The asteroid's horizontal move is reversed from -3 to 3 and its vertical move is stopped; it
  // fades but stays active.
  EXPECT_EQ(Obj(k).moveH, 3);
  EXPECT_EQ(Obj(k).moveV, 0);
  EXPECT_EQ(Obj(k).fadeStep, 5);
  EXPECT_EQ(Obj(k).active, 1);

  for (int id : {object_id::kBolt, object_id::kFlak, object_id::kBomb}) {
    // Each projectile gets a fresh shot, since every contact uses its shot up.
    const int second = AddWithId(object_id::kPlayerShot);
    const int projectile = AddWithId(id);
    ReactToContact(second, projectile);
    EXPECT_EQ(Obj(projectile).active, 0) << "id " << id;
  }
}

TEST_F(ContactRulesTest, ShotTouchingThePlayerIsKeptButStillExplodes) {
  const int shot = AddWithId(object_id::kPlayerShot);
  const int explosion = AddWithId(object_id::kExplosion);
  Obj(explosion).active = 0;
  // The shot stays active, yet the explosion still appears, placed at the ship's x of 100.
  ReactToContact(shot, player);
  EXPECT_EQ(Obj(shot).active, 1);
  EXPECT_EQ(Obj(explosion).active, 1);
  EXPECT_EQ(Obj(explosion).x, 100);
}

// Player hp starts at 8. playerHpAfter is 8 minus the touched hp for harmful ids, and 8 plus it
// for a bonus that fits under the template.
struct DamageCase {
  int id;
  int touchedHp;
  int playerHpAfter;
  bool touchedRemoved;
  bool dead;
};

class DamageTest : public ContactRulesTest, public ::testing::WithParamInterface<DamageCase> {};

TEST_P(DamageTest, PlayerContactsHurtOrHealWithinTheTemplate) {
  const DamageCase& c = GetParam();
  Obj(player).hp = 8;
  const int touched = AddWithId(c.id, 300, 200, c.touchedHp);
  ReactToContact(player, touched);
  EXPECT_EQ(Obj(player).hp, c.playerHpAfter);
  EXPECT_EQ(Obj(touched).active == 0, c.touchedRemoved);
  EXPECT_EQ(engine.sim.playerDead == 1, c.dead);
}

std::string DamageName(const ::testing::TestParamInfo<DamageCase>& info) {
  return "Id" + NumberName(info.param.id) + "WithHp" + NumberName(info.param.touchedHp);
}

// Worked rows: an enemy with 3 leaves 5, a bolt with 8 leaves 0 and counts as dead, and a bomb
// with 9 leaves -1. Debris and id 0 leave both objects as they were.
INSTANTIATE_TEST_SUITE_P(Contacts, DamageTest,
                         ::testing::Values(DamageCase{object_id::kEnemy, 3, 5, true, false},
                                           DamageCase{object_id::kBolt, 8, 0, true, true},
                                           DamageCase{object_id::kFlak, 1, 7, true, false},
                                           DamageCase{object_id::kBomb, 9, -1, true, true},
                                           DamageCase{object_id::kBonus, 2, 10, true,
                                                      false},  // up to the template exactly
                                           DamageCase{object_id::kBonus, 3, 8, true,
                                                      false},  // would pass it: no healing
                                           DamageCase{object_id::kDebris, 5, 8, false,
                                                      false},  // debris does the ship no harm
                                           DamageCase{0, 5, 8, false, false}),
                         DamageName);

TEST_F(ContactRulesTest, FullPlayerUsesABonusUpWithoutHealing) {
  // At 10 the ship is already at the cap, so the bonus is used up and hp stays 10.
  const int bonus = AddWithId(object_id::kBonus, 300, 200, 5);
  ReactToContact(player, bonus);
  EXPECT_EQ(Obj(player).hp, 10);
  EXPECT_EQ(Obj(bonus).active, 0);
}

TEST_F(ContactRulesTest, BonusDoesNotBringALostShipBack) {
  // An hp of 0 or below counts as lost: the bonus is still used up, hp is unchanged and playerDead
  // is set.
  for (int hp : {0, -5}) {
    Obj(player).hp = hp;
    // Cleared each round so the check shows that this contact itself sets playerDead.
    engine.sim.playerDead = false;
    const int bonus = AddWithId(object_id::kBonus, 300, 200, 10);
    ReactToContact(player, bonus);
    EXPECT_EQ(Obj(player).hp, hp);
    EXPECT_EQ(Obj(bonus).active, 0) << "used up all the same";
    EXPECT_EQ(engine.sim.playerDead, 1);
  }
}

TEST_F(ContactRulesTest, SelfContactAndMoversWithoutRulesChangeNothing) {
  const int enemy = AddWithId(object_id::kEnemy, 300, 200, 4);
  // These contacts must do nothing: the ship with itself, the enemy as the first object, and an
  // index past every added object.
  ReactToContact(player, player);
  ReactToContact(enemy, player);
  ReactToContact(enemy, 999);
  EXPECT_EQ(Obj(player).hp, 10);
  EXPECT_EQ(Obj(enemy).active, 1);
}

TEST_F(ContactRulesTest, ShotEnemyLeavesABonusAboutOneTimeInEleven) {
  const int shot = AddWithId(object_id::kPlayerShot);
  const int enemy = AddWithId(object_id::kEnemy, 321, 211);
  const int bonus = AddWithId(object_id::kBonus);
  int drops = 0;
  const int trials = 2000;
  for (int t = 0; t < trials; ++t) {
    // Every trial re-arms the shot and parks the bonus, so each contact can use the shot and drop
    // the bonus afresh.
    Obj(shot).active = 1;
    Obj(bonus).active = 0;
    ReactToContact(shot, enemy);
    if (Obj(bonus).active == 1) {
      ++drops;
      EXPECT_EQ(Obj(bonus).x, 321);
      EXPECT_EQ(Obj(bonus).y, 211);
    }
  }
  // Integer bounds: 2000 / 11 is 181, so drops must lie between 91 and 361, roughly half and twice
  // the expected count.
  EXPECT_GT(drops, trials / 11 / 2);
  EXPECT_LT(drops, trials / 11 * 2);
}

}  // namespace
