// One round of the game, frame by frame: move and be blocked, shoot an enemy, pick up
// bonuses, die, see the game-over banner and go back to the title level.
#include <gtest/gtest.h>

#include "sim_fixture.h"
#include "world/object_ids.h"

namespace {

class GameRoundTest : public SimTest {
 protected:
  int player = -1, wall = -1, enemy = -1, explosion = -1, banner = -1;
  std::vector<int> shots;

  void SetUp() override {
    SimTest::SetUp();
    loadedClips = {5, 9, 12};
    engine.sim.enemyFireInterval = 40;
    engine.sim.tickPeriod = 20;
    engine.sim.tickCountdown = 20;
    engine.sim.deathDelay = 3;
    engine.flow.currentLevel = 1;

    WorldObject sky = Thing(0, 0, 640, 400);
    sky.stretch = 1;
    Add(sky);
    WorldObject p = Player(100, 100, 20, 20);
    p.velo = 2;
    p.type = 1;
    player = Add(p);
    engine.typeTemplates[1].hp = 10;
    WorldObject block = Thing(140, 95, 20, 30);
    block.collision = 1;
    wall = Add(block);
    WorldObject foe = Thing(400, 200, 20, 20);
    foe.id = object_id::kEnemy;
    foe.collision = 1;
    foe.hp = 10;
    enemy = Add(foe);
    for (int i = 0; i < 2; ++i) {
      WorldObject shot = Thing(0, 0, 6, 4);
      shot.id = object_id::kPlayerShot;
      shot.active = 0;
      shot.collision = 1;
      shot.moveH = 4;
      shot.velo = 2;
      shots.push_back(Add(shot));
    }
    WorldObject boom = Thing(0, 0, 16, 16);
    boom.id = object_id::kExplosion;
    boom.active = 0;
    explosion = Add(boom);
    WorldObject gameOver = Thing(0, 0, 100, 20);
    gameOver.id = object_id::kGameOverBanner;
    gameOver.active = 0;
    banner = Add(gameOver);
  }

  int AddNearPlayer(int id, int hp) {
    WorldObject o = Thing(Obj(player).x + 5, Obj(player).y + 5, 10, 10);
    o.id = id;
    o.hp = hp;
    o.collision = 1;
    return Add(o);
  }

  void Frame(int moveX = 0, int moveY = 0) {
    engine.sim.playerMoveX = moveX;
    engine.sim.playerMoveY = moveY;
    UpdateFrame();
  }
};

TEST_F(GameRoundTest, PlayRoundFromFirstStepToTheTitleLevel) {
  // Moving right into the wall: the player stops with its right edge one pixel before it.
  for (int f = 0; f < 20; ++f) {
    Frame(1, 0);
    ASSERT_LE(Obj(player).x + 20, 139) << "frame " << f;
  }
  EXPECT_EQ(Obj(player).x, 119);
  EXPECT_EQ(Obj(wall).x, 140);

  // Down to the enemy's line.
  while (Obj(player).y < 200) Frame(0, 1);
  EXPECT_EQ(Obj(player).y, 200);

  // A Space release fires one shot from the player's middle.
  engine.sim.keyFireState = 1;
  Frame();
  EXPECT_EQ(Obj(shots[0]).active, 1);
  EXPECT_EQ(Obj(shots[1]).active, 0);
  EXPECT_EQ(CallsOf(MediaCall::Sound).front(), (MediaCall{MediaCall::Sound, 5, 0}));

  // It flies right until it hits the enemy.
  int frames = 0;
  while (Obj(shots[0]).active == 1 && frames++ < 100) Frame();
  ASSERT_EQ(Obj(enemy).fadeStep, 5);
  EXPECT_EQ(Obj(enemy).collision, 0);
  // Placed at the enemy with its stored 16 x 16 size, then grown about its centre.
  const WorldObject& boom = Obj(explosion);
  EXPECT_EQ(boom.active, 1);
  EXPECT_EQ(boom.x + (boom.width - 16) / 2, 400);
  EXPECT_EQ(boom.y + (boom.height - 16) / 2, 200);

  // The enemy falls, shrinks and fades, then is gone.
  const int yAtHit = Obj(enemy).y;
  const float widthAtHit = Obj(enemy).width;
  const int alphaAtHit = Obj(enemy).transparency;
  for (int f = 0; f < 5; ++f) Frame();
  EXPECT_EQ(Obj(enemy).y, yAtHit + 15);  // 2 per frame falling, 1 shrinking about its centre
  EXPECT_EQ(Obj(enemy).width, widthAtHit - 10);
  EXPECT_EQ(Obj(enemy).transparency, alphaAtHit - 25);
  for (int f = 0; f < 60; ++f) Frame();
  EXPECT_EQ(Obj(enemy).active, 0);

  // Bonuses heal only up to the type's template hit points.
  Obj(player).hp = 8;
  const int tooBig = AddNearPlayer(41, 3);
  Frame();
  EXPECT_EQ(Obj(tooBig).active, 0);
  EXPECT_EQ(Obj(player).hp, 8);
  const int fits = AddNearPlayer(41, 2);
  Frame();
  EXPECT_EQ(Obj(fits).active, 0);
  EXPECT_EQ(Obj(player).hp, 10);

  // An enemy projectile as strong as the player kills it.
  const int projectile = AddNearPlayer(20, 10);
  Frame();
  EXPECT_EQ(Obj(projectile).active, 0);
  EXPECT_EQ(Obj(player).hp, 0);
  EXPECT_EQ(engine.sim.playerDead, 1);

  // The game-over banner comes with the next enemy-fire turn, and the player stops steering.
  frames = 0;
  while (Obj(banner).active == 0 && frames++ < 100) {
    EXPECT_NE(engine.sim.enemyFireCounter, engine.sim.enemyFireInterval);
    Frame();
  }
  EXPECT_EQ(Obj(banner).active, 1);
  EXPECT_EQ(Obj(banner).x, 160);
  EXPECT_EQ(engine.sim.levelInMotion, 0);
  EXPECT_EQ(Obj(player).playerId, 0);

  // deathDelay ticks later the level goes back to the title.
  int highestCount = 0;
  frames = 0;
  while (engine.flow.currentLevel == 1 && frames++ < 1000) {
    Frame();
    highestCount = std::max(highestCount, engine.sim.deathDelayCounter);
  }
  EXPECT_EQ(engine.flow.currentLevel, 0);
  EXPECT_EQ(highestCount, engine.sim.deathDelay);
  EXPECT_EQ(engine.sim.deathDelayCounter, 0);
}

// The wreck of a lost ship still collides while it sinks; a bonus it meets must not heal it,
// or the countdown to the title, which waits on hit points below 1, stops for good.
TEST_F(GameRoundTest, AWreckSinkingOntoABonusStillGoesBackToTheTitle) {
  AddNearPlayer(20, 10);
  Frame();
  ASSERT_EQ(engine.sim.playerDead, 1);
  int frames = 0;
  while (Obj(banner).active == 0 && frames++ < 100) Frame();
  ASSERT_EQ(Obj(player).playerId, 0);

  const int bonus = AddNearPlayer(41, 5);
  Frame();
  EXPECT_EQ(Obj(bonus).active, 0);  // met and used up
  EXPECT_LT(Obj(player).hp, 1);
  frames = 0;
  while (engine.flow.currentLevel == 1 && frames++ < 1000) Frame();
  EXPECT_EQ(engine.flow.currentLevel, 0);
}

}  // namespace
