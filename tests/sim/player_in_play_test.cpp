// The ship is where the player can see it whenever it still has its shield: scenery that
// shoves it off the left edge wrecks it in the same frame, in view, and a snap to an
// obstacle's side never leaves it frozen beyond another edge.
#include <gtest/gtest.h>

#include "sim/frame_update.h"
#include "sim_fixture.h"
#include "world/object_ids.h"

namespace {

class PlayerInPlayTest : public SimTest {
 protected:
  // The ship's quad drawn in the last frame, as (x, y), or none.
  static const MediaCall* ShipDraw(int quad) {
    const MediaCall* found = nullptr;
    for (const MediaCall& c : mediaCalls)
      if (c.kind == MediaCall::Draw && c.a == quad) found = &c;
    return found;
  }

  static WorldObject Rock(int x, int y, float width, float height) {
    WorldObject rock = Thing(x, y, width, height);
    rock.quad = 2;
    rock.collision = 2;  // solid: blocks the ship
    rock.touchMove = 1;
    return rock;
  }

  static WorldObject Explosion() {
    WorldObject e = Thing(300, 300, 16, 16);
    e.quad = 3;
    e.id = object_id::kExplosion;
    e.active = 0;
    return e;
  }
};

// A rock just right of the ship at the left edge snaps the ship to its left side, wholly off
// the screen. Before,
// the ship kept its shield for that frame, undrawn, and an explosion never showed where it
// went: the player saw it vanish with the shield still full.
TEST_F(PlayerInPlayTest, ShipShovedOffTheLeftEdgeIsWreckedInViewInTheSameFrame) {
  const int ship = Add(Player(0, 100, 10, 10));
  engine.sim.playerObject = ship;
  Add(Rock(1, 100, 40, 10));
  const int explosion = Add(Explosion());
  UpdateFrame();
  EXPECT_EQ(Obj(ship).hp, 0) << "the shield must show empty in the frame the ship is lost";
  EXPECT_EQ(Obj(ship).active, 0);
  EXPECT_EQ(engine.sim.playerDead, 1);
  ASSERT_EQ(Obj(explosion).active, 1);
  const MediaCall* wreck = ShipDraw(3);
  ASSERT_NE(wreck, nullptr) << "the explosion is drawn in the frame of the loss";
  // Where the ship was crushed, grown by its first step.
  EXPECT_NEAR(wreck->b, 0, 1) << "the explosion starts at the left edge, in view";
  EXPECT_NEAR(wreck->c, 100, 1);
}

// A solid object reaching past the right edge, with the ship over its left part: the snap
// to its right side put the ship beyond the screen, where it was never updated or drawn
// again and could not be steered back. It is brought back inside and can leave the edge.
TEST_F(PlayerInPlayTest, ShipSnappedPastTheRightEdgeComesBackAndStaysSteerable) {
  const int ship = Add(Player(600, 100, 30, 10));
  engine.sim.playerObject = ship;
  Add(Rock(590, 100, 60, 10));
  UpdateFrame();
  EXPECT_EQ(Obj(ship).hp, 10);
  EXPECT_LT(Obj(ship).x, 640) << "the ship is left beyond the right edge";
  ASSERT_NE(ShipDraw(1), nullptr) << "the ship is not drawn";
  // Away from the rock, leftward: the ship follows the request.
  Obj(ship).y = 200;
  const int before = Obj(ship).x;
  for (int f = 0; f < 5; ++f) {
    engine.sim.playerMoveX = -1;
    mediaCalls.clear();
    UpdateFrame();
    ASSERT_NE(ShipDraw(1), nullptr) << "frame " << f;
  }
  EXPECT_LT(Obj(ship).x, before) << "the ship does not answer the steering";
}

}  // namespace
