/*
 * Tests AdvanceTicker, which counts down engine.sim.tickCountdown on every call and makes one tick
 * each time it reaches zero. Each tick drives the death delay, the intro banner, blinking objects
 * and turret weapons. The fixture sets a tick period of 3 and makes a plain object the current
 * one. Ticks(n) therefore stands for n whole ticks.
 */
#include "sim/ticker.h"

#include <gtest/gtest.h>

#include "sim_fixture.h"
#include "world/object_ids.h"

namespace {

class TickerTest : public SimTest {
 protected:
  int ticked = -1;

  // Period and countdown are both 3, so the third AdvanceTicker call is the first tick. The
  // blinking and turret tests then reshape the current object.
  void SetUp() override {
    SimTest::SetUp();
    engine.sim.tickPeriod = 3;
    engine.sim.tickCountdown = 3;
    ticked = Add(Thing(10, 10));
    engine.sim.currentObject = ticked;
  }

  static void Ticks(int count) {
    // Multiplies by the period, so Ticks(4) is 12 calls.
    for (int i = 0; i < count * engine.sim.tickPeriod; ++i) AdvanceTicker();
  }
};

TEST_F(TickerTest, ATickComesEveryTickPeriodUpdates) {
  AdvanceTicker();
  AdvanceTicker();
  EXPECT_EQ(engine.sim.blinkTicks, 0);
  AdvanceTicker();
  EXPECT_EQ(engine.sim.blinkTicks, 1);
  EXPECT_EQ(engine.sim.tickCountdown, 3);
}

TEST_F(TickerTest, DeathReturnsToTheTitleLevelAfterDeathDelayTicks) {
  WorldObject dead = Player(50, 50);
  dead.hp = 0;
  engine.sim.playerObject = Add(dead);
  engine.sim.playerDead = true;
  engine.sim.deathDelay = 4;
  engine.flow.currentLevel = 1;
  // With deathDelay 4, four ticks leave the level alone and the fifth returns to level 0, clearing
  // the counter.
  Ticks(4);
  EXPECT_EQ(engine.flow.currentLevel, 1);
  Ticks(1);
  EXPECT_EQ(engine.flow.currentLevel, 0);
  EXPECT_EQ(engine.sim.deathDelayCounter, 0);
}

TEST_F(TickerTest, HealedPlayerStopsTheDeathCountdown) {
  WorldObject p = Player(50, 50);
  p.hp = 1;
  engine.sim.playerObject = Add(p);
  engine.sim.playerDead = true;
  engine.flow.currentLevel = 1;
  // hp 1 with playerDead still set: even 300 ticks never start the countdown.
  Ticks(300);
  EXPECT_EQ(engine.flow.currentLevel, 1);
  EXPECT_EQ(engine.sim.deathDelayCounter, 0);
}

TEST_F(TickerTest, IntroBannerIsHiddenAfter101TicksAndTheWorldStartsMoving) {
  WorldObject banner = Thing(100, 100);
  banner.id = object_id::kIntroBanner;
  const int b = Add(banner);
  engine.sim.levelInMotion = false;
  Ticks(100);
  EXPECT_EQ(engine.sim.levelInMotion, 0);
  EXPECT_EQ(Obj(b).active, 1);
  Ticks(1);
  EXPECT_EQ(engine.sim.levelInMotion, 1);
  EXPECT_EQ(Obj(b).active, 0);
  EXPECT_EQ(engine.sim.introTicks, 0);
}

TEST_F(TickerTest, BlinkingObjectFlipsItsAlphaEveryEleventhTick) {
  Obj(ticked).plinki = 1;
  Obj(ticked).transparency = 55;
  // Alpha 55 holds for ten ticks; the eleventh sets it to 200 and restarts blinkTicks at 0.
  Ticks(10);
  EXPECT_EQ(Obj(ticked).transparency, 55);
  Ticks(1);
  EXPECT_EQ(Obj(ticked).transparency, 200);
  EXPECT_EQ(engine.sim.blinkTicks, 0);
}

TEST_F(TickerTest, TurretFiresItsWeaponOnTicksThatFallIntoItsUpdate) {
  Obj(ticked).id = object_id::kTurret;
  Obj(ticked).useWeapon = weapon::kDebris;
  WorldObject pellet = Thing(0, 0);
  pellet.id = object_id::kDebris;
  pellet.active = 0;
  const int k = Add(pellet);
  // The pellet stays dormant until the third call, the one that makes a tick.
  AdvanceTicker();
  AdvanceTicker();
  EXPECT_EQ(Obj(k).active, 0);
  AdvanceTicker();
  EXPECT_EQ(Obj(k).active, 1);
}

}  // namespace
