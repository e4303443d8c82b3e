/*
 * Tests of the pointer family. Moves, wheel steps and buttons injected between polls are gathered
 * and show in the Pointer queries only after PollPointer. PollPointer returns 0 without
 * InitPointer. The position stays within 0..639 by 0..479.
 */
#include "input_fixture.h"

namespace {

using PointerTest = InputTest;

TEST_F(PointerTest, MovementSumsPerPollAndIsClearedByTheNext) {
  ASSERT_TRUE(InitPointer());
  PlacePointer(100, 100);
  InjectPointerMove(5, -3);
  InjectPointerMove(7, 1);
  ASSERT_EQ(PollPointer(), 1);
  // Both moves are summed, 5+7 = 12 and -3+1 = -2, and added to the placed 100,100 to give 112,98.
  EXPECT_EQ(PointerMoveX(), 12);
  EXPECT_EQ(PointerMoveY(), -2);
  EXPECT_EQ(PointerX(), 112);
  EXPECT_EQ(PointerY(), 98);
  PollPointer();
  EXPECT_EQ(PointerMoveX(), 0);
  EXPECT_EQ(PointerMoveY(), 0);
  EXPECT_EQ(PointerX(), 112);
}

TEST_F(PointerTest, PositionIsClampedAtBothEdges) {
  struct Case {
    int dx, dy, x, y;
  };
  // 100+538 = 638 and 100+378 = 478 are one short of each edge and stay as they are. The
  // ±2000000000 moves still clamp to 639 and 0.
  const Case cases[] = {
      {-500, -500, 0, 0},   {10000, 10000, 639, 479},
      {540, 380, 639, 479},  // exactly the width lands on width - 1
      {538, 378, 638, 478}, {2000000000, -2000000000, 639, 0},
  };
  for (const Case& c : cases) {
    InitPointer();
    PlacePointer(100, 100);
    InjectPointerMove(c.dx, c.dy);
    PollPointer();
    EXPECT_EQ(PointerX(), c.x) << c.dx;
    EXPECT_EQ(PointerY(), c.y) << c.dy;
  }
}

TEST_F(PointerTest, WheelStepsAndStormsAreCountedPerPoll) {
  InitPointer();
  InjectWheel(1);
  InjectWheel(2);
  PollPointer();
  EXPECT_EQ(PointerWheelSteps(), 3);
  // 100000 single steps down within one poll are summed whole, not capped.
  for (int i = 0; i < 100000; ++i) InjectWheel(-1);
  PollPointer();
  EXPECT_EQ(PointerWheelSteps(), -100000);
  PollPointer();
  EXPECT_EQ(PointerWheelSteps(), 0);
}

TEST_F(PointerTest, ButtonsAreHeldAsOfTheLastPoll) {
  InitPointer();
  InjectPointerButton(1, true);
  InjectPointerButton(3, true);
  EXPECT_EQ(PointerButtonHeld(1), 0);
  PollPointer();
  // Held pointer buttons answer 1, not the 0x80 that keys and pad buttons give. Button 0 and
  // unpressed buttons answer 0.
  EXPECT_EQ(PointerButtonHeld(1), 1);
  EXPECT_EQ(PointerButtonHeld(2), 0);
  EXPECT_EQ(PointerButtonHeld(3), 1);
  EXPECT_EQ(PointerButtonHeld(4), 0);
  EXPECT_EQ(PointerButtonHeld(0), 0);
  InjectPointerButton(1, false);
  PollPointer();
  EXPECT_EQ(PointerButtonHeld(1), 0);
}

TEST_F(PointerTest, PollWithoutInitialisationReportsFailure) {
  InjectPointerMove(5, 5);
  EXPECT_EQ(PollPointer(), 0);
  EXPECT_EQ(PointerMoveX(), 0);
}

}  // namespace
