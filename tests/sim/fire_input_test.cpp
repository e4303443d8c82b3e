// Fire triggers, pad steering and on-screen buttons driven by injected mouse and pad input.
#include <SDL2/SDL.h>
#include <gtest/gtest.h>

#include <cstdint>

#include "runtime/input/pad.h"
#include "runtime/input/pointer.h"
#include "runtime/screen/framebuffer.h"
#include "runtime/testing/input_testing.h"
#include "sim/behaviours.h"
#include "sim/contact_rules.h"
#include "sim/weapons.h"
#include "sim_fixture.h"
#include "world/object_ids.h"

namespace {

// Fixture for input-driven cases. Injected pointer and pad state is cleared around each case, the
// back buffer gets a 640 by 400 size before InitPointer runs, and the ship is both playerObject
// and currentObject.
class FireInputTest : public SimTest {
 protected:
  int player = -1;

  void SetUp() override {
    SimTest::SetUp();
    ResetInputForTests();
    Framebuffer& screen = BackBuffer();
    screen.width = 640;
    screen.height = 400;
    screen.pixels.assign(640 * 400, 0);
    ASSERT_TRUE(InitPointer());
    player = Add(Player(100, 100));
    engine.sim.playerObject = player;
    engine.sim.currentObject = player;
  }

  // Clears the injected input again so that a button left down does not reach the next case.
  void TearDown() override {
    ResetInputForTests();
    SimTest::TearDown();
  }

  // Adds count inactive player shots for firing to draw on and returns the first index; LiveShots
  // counts the ones with active 1.
  static int AddShots(int count) {
    int first = -1;
    for (int i = 0; i < count; ++i) {
      WorldObject shot = Thing(0, 0, 4, 4);
      shot.id = object_id::kPlayerShot;
      shot.active = 0;
      const int k = Add(shot);
      if (first < 0) first = k;
    }
    return first;
  }

  static int LiveShots() {
    int live = 0;
    for (const WorldObject& o : engine.objects)
      live += o.id == object_id::kPlayerShot && o.active == 1;
    return live;
  }

  // Injects button 1 and polls at once, so the next reader sees the new state.
  static void MouseButton(bool down) {
    InjectPointerButton(1, down);
    PollPointer();
  }
};

TEST_F(FireInputTest, HoldingTheMouseButtonFiresOnceUntilReleased) {
  AddShots(3);
  MouseButton(true);
  // Five updates with the button held still give only one shot.
  for (int i = 0; i < 5; ++i) UpdateFiring();
  EXPECT_EQ(LiveShots(), 1);
  // The release passes through one UpdateFiring before the next press, and that press fires the
  // second shot.
  MouseButton(false);
  UpdateFiring();
  MouseButton(true);
  UpdateFiring();
  EXPECT_EQ(LiveShots(), 2);
}

TEST_F(FireInputTest, ButtonsActOnlyWhileTheMouseIsHeld) {
  WorldObject button = Thing(10, 10);
  button.id = object_id::kTitleButton;
  const int b = Add(button);
  WorldObject quit = Thing(30, 10);
  quit.id = object_id::kQuitButton;
  const int q = Add(quit);
  WorldObject cursor = Thing(10, 10, 4, 4);
  cursor.isHwMousePointer = 1;
  const int c = Add(cursor);
  engine.flow.currentLevel = 3;
  // Without the button down, the title and quit buttons leave currentLevel and quitRequested
  // alone.
  ReactToContact(b, c);
  ReactToContact(q, c);
  EXPECT_EQ(engine.flow.currentLevel, 3);
  EXPECT_EQ(engine.flow.quitRequested, 0);
  MouseButton(true);
  ReactToContact(b, c);
  // The title button sets level 0, and the quit button sets level -1000 and asks to quit.
  EXPECT_EQ(engine.flow.currentLevel, 0);
  ReactToContact(q, c);
  EXPECT_EQ(engine.flow.currentLevel, -1000);
  EXPECT_EQ(engine.flow.quitRequested, 1);
}

// The left button also fires: only the pointer presses a button, never the ship, its shots
// or anything else that touches the button while the player fires.
TEST_F(FireInputTest, OnlyThePointerPressesButtons) {
  // One toucher per row: a label, its id, its pointer flags, and whether it should press the warp
  // button, which changes currentLevel from 1 to -1.
  struct Case {
    const char* toucher;
    int id;
    int8_t hwPointer, emuPointer;
    bool presses;
  };
  const Case cases[] = {
      {"the ship", object_id::kPlayerShip, 0, 0, false},
      {"a player shot", object_id::kPlayerShot, 0, 0, false},
      {"an enemy", object_id::kEnemy, 0, 0, false},
      {"scenery", 0, 0, 0, false},
      {"the hardware pointer", 0, 1, 0, true},
      {"the emulated pointer", 0, 0, 1, true},
  };
  // The button is held for every row, so only the kind of toucher decides the outcome.
  MouseButton(true);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.toucher);
    WorldObject warp = Thing(10, 10);
    warp.id = object_id::kWarpButton;
    // Each row gets a fresh warp button and toucher.
    const int w = Add(warp);
    WorldObject toucher = Thing(10, 10, 4, 4);
    toucher.id = c.id;
    toucher.isHwMousePointer = c.hwPointer;
    toucher.isEmuMousePointer = c.emuPointer;
    const int t = Add(toucher);
    engine.flow.currentLevel = 1;
    ReactToContact(w, t);
    EXPECT_EQ(engine.flow.currentLevel, c.presses ? -1 : 1);
  }
}

TEST_F(FireInputTest, UserScaleStepsStayWithinTheirLimits) {
  WorldObject up = Thing(10, 10);
  up.id = object_id::kGrowWidthButton;
  const int u = Add(up);
  WorldObject reset = Thing(30, 10);
  reset.id = object_id::kScaleResetButton;
  const int r = Add(reset);
  WorldObject cursor = Thing(10, 10, 4, 4);
  cursor.isHwMousePointer = 1;
  const int c = Add(cursor);
  MouseButton(true);
  // Five presses from 3.85 must not run far past 4, however many of them find the scale already
  // over it.
  engine.sim.userScaleH = 3.85f;
  for (int i = 0; i < 5; ++i) ReactToContact(u, c);
  EXPECT_GT(engine.sim.userScaleH, 4.0f);  // the last step starts below the limit of 4
  EXPECT_LT(engine.sim.userScaleH, 4.1f);
  // The reset button zeroes both the horizontal and the vertical scale.
  ReactToContact(r, c);
  EXPECT_EQ(engine.sim.userScaleH, 0.0f);
  EXPECT_EQ(engine.sim.userScaleV, 0.0f);
}

TEST_F(FireInputTest, PointerMovementBecomesAUnitRequest) {
  // A move of 7,-2 becomes the unit request 1 and -1.
  InjectPointerMove(7, -2);
  PollPointer();
  FollowEmuPointer();
  EXPECT_EQ(engine.sim.playerMoveX, 1);
  EXPECT_EQ(engine.sim.playerMoveY, -1);
  PollPointer();  // no movement leaves the request as it is
  FollowEmuPointer();
  EXPECT_EQ(engine.sim.playerMoveX, 1);
}

// Pad cases need a virtual joystick and are skipped without one; InitPad must then report 1.
class PadFireTest : public FireInputTest {
 protected:
  void SetUp() override {
    FireInputTest::SetUp();
    if (!AttachTestPad()) GTEST_SKIP() << "no virtual joystick support";
    ASSERT_EQ(InitPad(), 1);
    engine.input.padAvailable = true;
  }
};

TEST_F(PadFireTest, FireButtonFiresOncePerPressAndSteersTheRequest) {
  AddShots(3);
  // Button 2 is held with axis 0 at full right, 32767.
  InjectPadButton(2, true);
  InjectPadAxis(0, 32767);
  for (int i = 0; i < 4; ++i) {
    ReadPad();
    UpdateFiring();
  }
  EXPECT_EQ(LiveShots(), 1);
  // While the button stays down after the shot, padFireState is -1. The release brings it back to
  // 0, and a new press fires again.
  EXPECT_EQ(engine.sim.padFireState, -1);
  EXPECT_EQ(engine.sim.playerMoveX, 1);
  InjectPadButton(2, false);
  ReadPad();
  EXPECT_EQ(engine.sim.padFireState, 0);
  InjectPadButton(2, true);
  ReadPad();
  UpdateFiring();
  EXPECT_EQ(LiveShots(), 2);
}

TEST_F(PadFireTest, StartButtonStartsTheGameFromTheTitleLevel) {
  engine.flow.currentLevel = 0;
  // Button 10 at title level 0 moves the game to level 1 and sets padFireState to 1.
  InjectPadButton(10, true);
  ReadPad();
  EXPECT_EQ(engine.flow.currentLevel, 1);
  EXPECT_EQ(engine.sim.padFireState, 1);
  // At level 2, the same held button with padFireState cleared leaves the level alone.
  engine.flow.currentLevel = 2;
  engine.sim.padFireState = 0;
  ReadPad();
  EXPECT_EQ(engine.flow.currentLevel, 2);
}

}  // namespace

namespace {

// No pad at the start; one plugged in during play starts the game from the title.
TEST_F(FireInputTest, APadPluggedInDuringPlayIsRead) {
  // Joysticks are restarted so the case begins with no pad, and InitPad then finds none.
  RestartJoysticksForTests();
  engine.input.padAvailable = InitPad();
  ASSERT_EQ(engine.input.padAvailable, 0);
  engine.flow.currentLevel = 0;
  // With no pad attached, reading at the title changes nothing.
  ReadPad();
  EXPECT_EQ(engine.flow.currentLevel, 0);
  if (!AttachKnownTestPad()) GTEST_SKIP() << "no virtual joystick support";
  ReadPad();  // takes the news of the plug
  EXPECT_EQ(engine.input.padAvailable, 1);
  PressTestPadButton(1 + SDL_CONTROLLER_BUTTON_START, true);
  ReadPad();
  EXPECT_EQ(engine.flow.currentLevel, 1);
  PressTestPadButton(1 + SDL_CONTROLLER_BUTTON_START, false);
  // Restarted again so the attached pad does not carry into later cases.
  RestartJoysticksForTests();
}

}  // namespace
