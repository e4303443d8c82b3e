/*
 * Checks how the player's requested movement, kept in engine.sim.playerMoveX and playerMoveY,
 * becomes steps of the object that engine.sim.playerObject names. MovePlayer filters the request
 * by the player's movement mode, cancels unit requests toward an edge and steps velo per unit. It
 * also applies one-shot transport. Other functions write the request instead of moving the player:
 * gravity, the player's scroll and the pad reader. Two helpers are also covered: a pointer object
 * that copies the mouse on the mode's axes, and a player update that records its own index.
 */
#include <gtest/gtest.h>

#include "case_names.h"
#include "sim/behaviours.h"
#include "sim_fixture.h"
#include "world/movement_modes.h"

namespace {

using PlayerControlTest = SimTest;

// The mode, the unit request on each axis, and the expected move on each axis.
struct ModeCase {
  int mode;
  int requestX, requestY;
  int movedX, movedY;
};

class MoveModeTest : public SimTest, public ::testing::WithParamInterface<ModeCase> {};

// The request is used up in every case and left at zero, whether or not it moved the player.
TEST_P(MoveModeTest, ModeChoosesAxesAndDirections) {
  const ModeCase& c = GetParam();
  WorldObject player = Player(100, 100);
  // playerMove is a float field, so the integer mode is cast.
  player.playerMove = static_cast<float>(c.mode);
  player.velo = 3;
  const int p = Add(player);
  engine.sim.playerObject = p;
  engine.sim.playerMoveX = c.requestX;
  engine.sim.playerMoveY = c.requestY;
  // With velo 3, each allowed unit request becomes a step of 3.
  MovePlayer();
  EXPECT_EQ(Obj(p).x, 100 + c.movedX);
  EXPECT_EQ(Obj(p).y, 100 + c.movedY);
  EXPECT_EQ(engine.sim.playerMoveX, 0);
  EXPECT_EQ(engine.sim.playerMoveY, 0);
}

std::string ModeName(const ::testing::TestParamInfo<ModeCase>& info) {
  const ModeCase& c = info.param;
  return "Mode" + NumberName(c.mode) + DirectionName(c.requestX, c.requestY);
}

// Each single-direction mode keeps only a request in its own direction. For example, up-only keeps
// -1 in y and drops +1. Modes 7 and -1 move nothing on either axis.
INSTANTIATE_TEST_SUITE_P(Modes, MoveModeTest,
                         ::testing::Values(ModeCase{movement_mode::kAnyDirection, 1, -1, 3, -3},
                                           ModeCase{movement_mode::kUpOnly, 1, -1, 0, -3},
                                           ModeCase{movement_mode::kUpOnly, 0, 1, 0, 0},
                                           ModeCase{movement_mode::kDownOnly, 0, 1, 0, 3},
                                           ModeCase{movement_mode::kDownOnly, 0, -1, 0, 0},
                                           ModeCase{movement_mode::kLeftOnly, -1, 1, -3, 0},
                                           ModeCase{movement_mode::kLeftOnly, 1, 0, 0, 0},
                                           ModeCase{movement_mode::kRightOnly, 1, 1, 3, 0},
                                           ModeCase{movement_mode::kRightOnly, -1, 0, 0, 0},
                                           ModeCase{movement_mode::kLeftAndRight, -1, 1, -3, 0},
                                           ModeCase{movement_mode::kUpAndDown, 1, 1, 0, 3},
                                           ModeCase{7, 1, 1, 0, 0}, ModeCase{-1, 1, 1, 0, 0}),
                         ModeName);

// The start position, the unit request and the expected end position.
struct EdgeCase {
  int x, y;
  int requestX, requestY;
  int endX, endY;
};

class ScreenEdgeTest : public SimTest, public ::testing::WithParamInterface<EdgeCase> {};

// The edge tests use the request, not the step: velo 5 still steps past the edge once.
TEST_P(ScreenEdgeTest, RequestsTowardAnEdgeAreCancelledByTheUnitRequest) {
  const EdgeCase& c = GetParam();
  WorldObject player = Player(c.x, c.y);
  player.velo = 5;
  const int p = Add(player);
  engine.sim.playerObject = p;
  // Vertical requests are checked against this play band, 20 to 380.
  engine.world.playAreaTop = 20;
  engine.world.playAreaBottom = 380;
  engine.sim.playerMoveX = c.requestX;
  engine.sim.playerMoveY = c.requestY;
  MovePlayer();
  EXPECT_EQ(Obj(p).x, c.endX);
  EXPECT_EQ(Obj(p).y, c.endY);
}

std::string EdgeName(const ::testing::TestParamInfo<EdgeCase>& info) {
  const EdgeCase& c = info.param;
  return DirectionName(c.requestX, c.requestY) + "FromX" + NumberName(c.x) + "Y" + NumberName(c.y);
}

// From x 3 a left request passes and the player steps 5 to -2, but from x 1 the request is
// cancelled. On the right, 629 passes and 630 does not. Vertically, y 22 passes and y 21 does not
// at the top, and 369 passes and 370 does not at the bottom.
INSTANTIATE_TEST_SUITE_P(
    Edges, ScreenEdgeTest,
    ::testing::Values(EdgeCase{3, 100, -1, 0, -2, 100}, EdgeCase{1, 100, -1, 0, 1, 100},
                      EdgeCase{629, 100, 1, 0, 634, 100}, EdgeCase{630, 100, 1, 0, 630, 100},
                      EdgeCase{100, 22, 0, -1, 100, 17}, EdgeCase{100, 21, 0, -1, 100, 21},
                      EdgeCase{100, 369, 0, 1, 100, 374}, EdgeCase{100, 370, 0, 1, 100, 370}),
    EdgeName);

// With playerFreeH at 0 only the horizontal request is dropped. The vertical one still steps, from
// 100 to 101.
TEST_F(PlayerControlTest, BlockedAxisDoesNotStep) {
  const int p = Add(Player(100, 100));
  engine.sim.playerObject = p;
  engine.sim.playerFreeH = 0;
  engine.sim.playerMoveX = 1;
  engine.sim.playerMoveY = 1;
  MovePlayer();
  EXPECT_EQ(Obj(p).x, 100);
  EXPECT_EQ(Obj(p).y, 101);
}

// Transport moves the player sideways by velo even in the up-and-down mode, then clears
// transportDirH, so the next call does not move it. At x 630 the transport leaves the player where
// it is.
TEST_F(PlayerControlTest, TransportCarriesThePlayerOneStepThenIsCleared) {
  WorldObject player = Player(100, 100);
  player.playerMove = movement_mode::kUpAndDown;  // still carried sideways
  player.velo = 2;
  const int p = Add(player);
  engine.sim.playerObject = p;
  engine.sim.transportDirH = 1;
  MovePlayer();
  EXPECT_EQ(Obj(p).x, 102);
  EXPECT_EQ(engine.sim.transportDirH, 0);
  MovePlayer();
  EXPECT_EQ(Obj(p).x, 102);

  Obj(p).x = 630;  // not off the screen
  engine.sim.transportDirH = 1;
  MovePlayer();
  EXPECT_EQ(Obj(p).x, 630);
}

TEST_F(PlayerControlTest, GravityAndScrollFieldsWriteTheRequest) {
  WorldObject player = Player(100, 100);
  player.gravity = 2;
  player.scrollH = 1.5f;
  const int p = Add(player);
  engine.sim.playerObject = p;
  WorldObject heavy = Thing(200, 200);
  heavy.gravity = 3;
  heavy.scrollH = -2.6f;
  const int h = Add(heavy);

  ApplyPlayerGravity();
  EXPECT_EQ(engine.sim.playerMoveY, 2);
  engine.sim.currentObject = h;
  AddGravity();
  EXPECT_EQ(engine.sim.playerMoveY, 5);
  ApplyScroll();  // an ordinary object moves itself
  EXPECT_EQ(Obj(h).x, 197);
  EXPECT_EQ(engine.sim.playerMoveX, 0);

  engine.sim.currentObject = p;
  ApplyScroll();  // the player's scroll becomes a request, only where none is made
  // The player's scrollH of 1.5 rounds to a request of 2. An existing request of -1 is kept
  // instead, and the player itself does not move.
  EXPECT_EQ(engine.sim.playerMoveX, 2);
  engine.sim.playerMoveX = -1;
  ApplyScroll();
  EXPECT_EQ(engine.sim.playerMoveX, -1);
  EXPECT_EQ(Obj(p).x, 100);
}

// The pointer object copies mouse x and y only on the axes that the player's mode allows.
// Left-and-right copies x alone, and any-direction copies both.
TEST_F(PlayerControlTest, HardwarePointerIsCopiedOnTheAxesOfThePlayersMode) {
  WorldObject player = Player(100, 100);
  player.playerMove = movement_mode::kLeftAndRight;
  const int p = Add(player);
  engine.sim.playerObject = p;
  const int pointer = Add(Thing(5, 5));
  engine.input.mouseX = 321;
  engine.input.mouseY = 123;
  engine.sim.currentObject = pointer;
  FollowHwPointer();
  EXPECT_EQ(Obj(pointer).x, 321);
  EXPECT_EQ(Obj(pointer).y, 5);
  Obj(p).playerMove = movement_mode::kAnyDirection;
  FollowHwPointer();
  EXPECT_EQ(Obj(pointer).y, 123);
}

// Without a pad, ReadPad leaves the existing request untouched.
TEST_F(PlayerControlTest, PadIsNotReadWithoutAJoystick) {
  engine.input.padAvailable = false;
  engine.sim.playerMoveX = 1;
  ReadPad();
  EXPECT_EQ(engine.sim.playerMoveX, 1);
}

// Updating a player object replaces the stale playerObject 0 with its own index and steps it by
// the request. The object at index 0 stays where it was.
TEST_F(PlayerControlTest, PlayerUpdateRecordsItselfAndSteps) {
  Add(Thing(300, 300));
  const int p = Add(Player(100, 100));
  engine.sim.playerObject = 0;
  engine.sim.playerMoveX = 1;
  Update(p);
  EXPECT_EQ(engine.sim.playerObject, p);
  EXPECT_EQ(Obj(p).x, 101);
  EXPECT_EQ(Obj(0).x, 300);
}

}  // namespace
