// Pads that come and go while the program runs, and the layout known pads get. The presses
// here go through SDL's virtual joysticks, as a real pad's do.
#include <SDL2/SDL.h>

#include "input_fixture.h"

namespace {

class PadHotplugTest : public InputTest {
 protected:
  void SetUp() override {
    InputTest::SetUp();
    RestartJoysticksForTests();
  }
  void TearDown() override {
    RestartJoysticksForTests();
    InputTest::TearDown();
  }
  // Polls until the pad family has taken the events of a plug or unplug.
  static int PollAFewTimes() {
    int result = 0;
    for (int i = 0; i < 3; ++i) result = PollPad();
    return result;
  }
};

TEST_F(PadHotplugTest, APadPluggedInAfterStartIsOpenedAndUsed) {
  EXPECT_EQ(InitPad(), 0) << "nothing plugged in yet";
  EXPECT_EQ(PollPad(), 0);
  if (!AttachTestPad()) GTEST_SKIP() << "no virtual joystick support";
  ASSERT_EQ(PollAFewTimes(), 1);
  PressTestPadButton(4, true);
  PollPad();
  EXPECT_EQ(PadButtonHeld(4), 0x80) << "an unknown joystick keeps its raw numbers";
  PressTestPadButton(4, false);
  PollPad();
  EXPECT_EQ(PadButtonHeld(4), 0);
}

TEST_F(PadHotplugTest, UnpluggingHandsOverToAPadStillPluggedIn) {
  if (!AttachTestPad()) GTEST_SKIP() << "no virtual joystick support";
  ASSERT_EQ(InitPad(), 1);
  ASSERT_TRUE(AttachTestPad());  // the second one, left waiting
  PollAFewTimes();
  UnplugTestPad();  // the first
  ASSERT_EQ(PollAFewTimes(), 1);
  // Now only the second is left, so the test pad hooks no longer name the open pad: its
  // state is read from SDL directly.
  SDL_Joystick* second = SDL_JoystickFromInstanceID(SDL_JoystickGetDeviceInstanceID(0));
  ASSERT_NE(second, nullptr);
  SDL_JoystickSetVirtualButton(second, 1, SDL_PRESSED);
  PollPad();
  EXPECT_EQ(PadButtonHeld(2), 0x80);
}

// A pad the controller database knows gets the common layout, plugged in before or after
// the start: its south face button fires (button 2) and its START starts (button 10),
// whatever raw numbers the device gives them.
TEST_F(PadHotplugTest, AKnownPadGetsTheCommonLayout) {
  EXPECT_EQ(InitPad(), 0);
  if (!AttachKnownTestPad()) GTEST_SKIP() << "no virtual joystick support";
  ASSERT_EQ(PollAFewTimes(), 1);
  const struct {
    int raw, layout;
  } cases[] = {{1 + SDL_CONTROLLER_BUTTON_A, 2},
               {1 + SDL_CONTROLLER_BUTTON_START, 10},
               {1 + SDL_CONTROLLER_BUTTON_B, 3},
               {1 + SDL_CONTROLLER_BUTTON_X, 1}};
  for (const auto& c : cases) {
    PressTestPadButton(c.raw, true);
    PollPad();
    EXPECT_EQ(PadButtonHeld(c.layout), 0x80) << "raw button " << c.raw;
    EXPECT_EQ(PadButtonHeld(c.raw), 0) << "raw button " << c.raw;
    PressTestPadButton(c.raw, false);
    PollPad();
    EXPECT_EQ(PadButtonHeld(c.layout), 0) << "raw button " << c.raw;
  }
}

}  // namespace
