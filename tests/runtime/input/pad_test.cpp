/*
 * Tests of the pad family on an SDL virtual joystick. SetUp attaches a test pad and opens it with
 * InitPad, or skips the test where virtual joysticks are missing. Injected axes and buttons show
 * in PadDirectionX, PadDirectionY and PadButtonHeld only after PollPad.
 */
#include "input_fixture.h"

namespace {

class PadTest : public InputTest {
 protected:
  void SetUp() override {
    InputTest::SetUp();
    if (!AttachTestPad()) GTEST_SKIP() << "no virtual joystick support";
    ASSERT_EQ(InitPad(), 1);
  }
};

// An axis value on the -1000..1000 scale, as the raw device reports it.
int Raw(int scaled) { return scaled * 32767 / 1000 + (scaled > 0 ? 1 : scaled < 0 ? -1 : 0); }

TEST_F(PadTest, DirectionsUseThe500Thresholds) {
  struct Case {
    int raw, direction;
  };
  // Raw(501) is 501*32767/1000 + 1 = 16417, and Raw(-501) is -16417. ±16384 sit at the threshold
  // and give 0, while -32768 still gives -1.
  const Case cases[] = {
      {Raw(-1000), -1}, {Raw(-501), -1}, {-16384, 0}, {0, 0},
      {16384, 0},       {Raw(501), 1},   {32767, 1},  {-32768, -1},
  };
  for (const Case& c : cases) {
    InjectPadAxis(0, c.raw);
    InjectPadAxis(1, c.raw);
    ASSERT_EQ(PollPad(), 1);
    EXPECT_EQ(PadDirectionX(), c.direction) << c.raw;
    EXPECT_EQ(PadDirectionY(), c.direction) << c.raw;
  }
}

TEST_F(PadTest, ExactlyHalfWayGivesNoDirection) {
  InjectPadAxis(0, 16383);  // 16383 * 1000 / 32767 = 499
  InjectPadAxis(1, 16384);  // = 500: still not beyond the threshold
  PollPad();
  EXPECT_EQ(PadDirectionX(), 0);
  EXPECT_EQ(PadDirectionY(), 0);
}

TEST_F(PadTest, ButtonsAreHeldAsOfTheLastPoll) {
  InjectPadButton(2, true);
  // Held state comes from the last poll, not from the injection.
  EXPECT_EQ(PadButtonHeld(2), 0);
  PollPad();
  EXPECT_EQ(PadButtonHeld(2), 0x80);
  EXPECT_EQ(PadButtonHeld(1), 0);
  EXPECT_EQ(PadButtonHeld(0), 0);
  // Numbers with no button, such as 0 and 99, answer 0.
  EXPECT_EQ(PadButtonHeld(99), 0);
  InjectPadButton(2, false);
  PollPad();
  EXPECT_EQ(PadButtonHeld(2), 0);
}

TEST_F(PadTest, UnpluggedPadGivesNoDirectionAndNoButtons) {
  InjectPadAxis(0, 32767);
  InjectPadButton(10, true);
  PollPad();
  ASSERT_EQ(PadDirectionX(), 1);
  ASSERT_EQ(PadButtonHeld(10), 0x80);
  UnplugTestPad();
  // Once the pad is gone, the poll reports 0 and clears the direction and buttons it held.
  EXPECT_EQ(PollPad(), 0);
  EXPECT_EQ(PadDirectionX(), 0);
  EXPECT_EQ(PadButtonHeld(10), 0);
}

}  // namespace
