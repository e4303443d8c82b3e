/*
 * Runs single behaviour functions from sim/behaviours.h on objects added through the SimTest
 * fixture. Each test sets a few fields on one object, calls a behaviour once or several times and
 * checks the resulting position, size, transparency, step or media call. Some behaviours act on
 * the object that engine.sim.currentObject names, so the test sets that first. Others take the
 * object index as an argument.
 */
#include <gtest/gtest.h>

#include <cstdlib>

#include "case_names.h"
#include "sim/behaviours.h"
#include "sim_fixture.h"
#include "world/object_ids.h"

namespace {

using ObjectMotionTest = SimTest;

// The start x, the step and its multiplier, and the x expected after one ApplyMove.
struct StepCase {
  int x;
  float moveH, velo;
  int endX;
};

class ApplyMoveTest : public SimTest, public ::testing::WithParamInterface<StepCase> {};

// The new position x + moveH * velo is rounded with halves going to the even integer. For example,
// 10 + 0.5 = 10.5 gives 10, 11 + 0.5 = 11.5 gives 12, and 10 + (-1 * 2.5) = 7.5 gives 8. A product
// as large as 1e30 ends at INT32_MIN, as the last case expects.
TEST_P(ApplyMoveTest, EveryStepIsRoundedHalvesToEven) {
  const StepCase& c = GetParam();
  WorldObject o = Thing(c.x, 50);
  o.moveH = c.moveH;
  o.velo = c.velo;
  // This is the first object added, so the check below reads it back as Obj(0).
  engine.sim.currentObject = Add(o);
  ApplyMove();
  EXPECT_EQ(Obj(0).x, c.endX);
}

// The test name is built from the three inputs, so each case reports its own start, step and
// multiplier.
std::string StepName(const ::testing::TestParamInfo<StepCase>& info) {
  const StepCase& c = info.param;
  return "From" + NumberName(c.x) + "Move" + NumberName(c.moveH) + "Times" + NumberName(c.velo);
}

INSTANTIATE_TEST_SUITE_P(Rounding, ApplyMoveTest,
                         ::testing::Values(StepCase{10, 0.4f, 1, 10}, StepCase{10, 0.5f, 1, 10},
                                           StepCase{11, 0.5f, 1, 12}, StepCase{10, -0.5f, 1, 10},
                                           StepCase{10, 2, 1.5f, 13}, StepCase{10, -1, 2.5f, 8},
                                           StepCase{10, 1e30f, 1e30f, INT32_MIN}),
                         StepName);

// From 0 toward home x 5 with steps of 2, x goes 0, 2, 4. Another step would pass 5, so the
// remaining calls leave x at 4.
TEST_F(ObjectMotionTest, ReturnHomeStopsShortWhenTheStepDoesNotDivideTheDistance) {
  WorldObject o = Thing(0, 0);
  o.fx = 5;
  o.fy = 0;
  o.goBack = 2;
  engine.sim.currentObject = Add(o);
  for (int i = 0; i < 6; ++i) ReturnHome();
  EXPECT_EQ(Obj(0).x, 4);
  EXPECT_EQ(Obj(0).y, 0);
}

// With expansionValue 11, the gap from width 10 is 1, which is odd, so nothing changes. With
// target 14, two calls grow the width 10 to 12 to 14 while x goes 100 to 99 to 98. Once the target
// is reached, further calls do nothing.
TEST_F(ObjectMotionTest, ExpansionGrowsByTwoAroundTheCentreAndAnOddGapStaysPut) {
  WorldObject odd = Thing(100, 100, 10, 10);
  odd.expansionValue = 11;
  engine.sim.currentObject = Add(odd);
  ExpandObject();
  EXPECT_EQ(Obj(0).width, 10);
  EXPECT_EQ(Obj(0).x, 100);

  Obj(0).expansionValue = 14;
  ExpandObject();
  ExpandObject();
  EXPECT_EQ(Obj(0).width, 14);
  EXPECT_EQ(Obj(0).height, 14);
  EXPECT_EQ(Obj(0).x, 98);
  ExpandObject();
  EXPECT_EQ(Obj(0).width, 14);
}

// A fade step of 5 takes transparency from 255 to 0 in 255 / 5 = 51 updates while the object stays
// live. The next update switches it off and restores 255, so it can be reused.
TEST_F(ObjectMotionTest, FadeTakes51UpdatesFrom255AndThenResetsForReuse) {
  WorldObject o = Thing(100, 100);
  o.fadeStep = 5;
  const int i = Add(o);
  for (int u = 0; u < 51; ++u) FadeObject(i);
  EXPECT_EQ(Obj(i).transparency, 0);
  EXPECT_EQ(Obj(i).active, 1);
  FadeObject(i);
  EXPECT_EQ(Obj(i).active, 0);
  EXPECT_EQ(Obj(i).transparency, 255);
}

TEST_F(ObjectMotionTest, SinkToMiddleStopsForGood) {
  WorldObject o = Thing(10, 180, 10, 10);
  o.move = 5;
  engine.sim.currentObject = Add(o);
  SinkToMiddle();  // centre 185 < 200
  EXPECT_EQ(Obj(0).y, 185);
  SinkToMiddle();  // centre 190
  SinkToMiddle();  // centre 195 -> 200
  SinkToMiddle();  // centre 200: stops
  EXPECT_EQ(Obj(0).y, 195);
  // Setting move to 0 is what keeps later calls from moving the object again.
  EXPECT_EQ(Obj(0).move, 0);
}

// An enemy turns forward at countdown 10 by negating velo. At 800 only a negative velo turns back.
// An object with id 8 is not turned.
TEST_F(ObjectMotionTest, PatrolTurnsOnlyAtCountdownTenAndBackAtEightHundred) {
  WorldObject o = Thing(100, 100);
  o.id = object_id::kEnemy;
  o.velo = 2;
  const int i = Add(o);
  engine.sim.tickCountdown = 11;
  TurnPatrol(i);
  EXPECT_EQ(Obj(i).velo, 2);
  engine.sim.tickCountdown = 10;
  TurnPatrol(i);
  EXPECT_EQ(Obj(i).velo, -2);
  engine.sim.tickCountdown = 800;
  TurnPatrol(i);
  TurnPatrol(i);  // only a backward patrol turns here
  EXPECT_EQ(Obj(i).velo, 2);
  Obj(i).id = 8;
  engine.sim.tickCountdown = 10;
  TurnPatrol(i);
  EXPECT_EQ(Obj(i).velo, 2);
}

// The steps keep their sizes but point toward the target: it is left and below, so 2 and -1 become
// -2 and 1. A switched-off target, or a follow value that matches no object, leaves the steps as
// they were.
TEST_F(ObjectMotionTest, FollowerTurnsItsStepsTowardEachLiveTarget) {
  WorldObject follower = Thing(100, 100);
  follower.follow = object_id::kPlayerShip;
  follower.moveH = 2;
  follower.moveV = -1;
  const int f = Add(follower);
  WorldObject target = Thing(50, 150);
  target.id = object_id::kPlayerShip;
  const int t = Add(target);
  SteerToFollowTarget(f);
  EXPECT_EQ(Obj(f).moveH, -2);
  EXPECT_EQ(Obj(f).moveV, 1);

  Obj(t).active = 0;
  Obj(t).x = 200;
  SteerToFollowTarget(f);
  EXPECT_EQ(Obj(f).moveH, -2);

  Obj(f).follow = 99;  // names no object
  SteerToFollowTarget(f);
  EXPECT_EQ(Obj(f).moveH, -2);
}

// Each call moves rotate one toward zero from either sign and stops it at 0.
TEST_F(ObjectMotionTest, TouchSpinRunsDownOneDegreePerUpdate) {
  WorldObject o = Thing(100, 100);
  o.rotate = 2;
  const int i = Add(o);
  DecayTouchRotate(i);
  EXPECT_EQ(Obj(i).rotate, 1);
  DecayTouchRotate(i);
  DecayTouchRotate(i);
  EXPECT_EQ(Obj(i).rotate, 0);
  Obj(i).rotate = -3;
  DecayTouchRotate(i);
  EXPECT_EQ(Obj(i).rotate, -2);
}

// The Turn call carries the quad, the rotate value and 1.
TEST_F(ObjectMotionTest, StretchedObjectCoversTheScreenAndSpinTurnsRelative) {
  WorldObject o = Thing(30, 40, 5, 5);
  o.rotate = 7;
  o.quad = 3;
  engine.sim.currentObject = Add(o);
  StretchToScreen();
  SpinObject(0);
  EXPECT_EQ(Obj(0).x, 0);
  EXPECT_EQ(Obj(0).y, 0);
  EXPECT_EQ(Obj(0).width, 640);
  EXPECT_EQ(Obj(0).height, 400);
  EXPECT_EQ(mediaCalls, (std::vector<MediaCall>{{MediaCall::Turn, 3, 7, 1}}));
}

// JitterObject moves the object by at most emitter on each axis, with the same sign on both. Over
// 100 tries it must move at least once. FlickerTransparency keeps transparency within 0 to 255.
TEST_F(ObjectMotionTest, JitterAndFlickerStayWithinTheirRanges) {
  WorldObject o = Thing(100, 100);
  o.emitter = 3;
  engine.sim.currentObject = Add(o);
  bool moved = false;
  for (int i = 0; i < 100; ++i) {
    Obj(0).x = 100;
    Obj(0).y = 100;
    JitterObject();
    const int dx = Obj(0).x - 100, dy = Obj(0).y - 100;
    EXPECT_LE(std::abs(dx), 3);
    EXPECT_LE(std::abs(dy), 3);
    EXPECT_GE(dx * dy, 0);  // the same direction on both axes
    moved = moved || dx != 0 || dy != 0;
    FlickerTransparency();
    EXPECT_GE(Obj(0).transparency, 0);
    EXPECT_LE(Obj(0).transparency, 255);
  }
  EXPECT_TRUE(moved);
}

}  // namespace
