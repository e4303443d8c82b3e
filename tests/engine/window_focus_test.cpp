/*
 * Tests FollowWindowFocus, which holds the world while the window has lost focus and releases that
 * hold when focus returns. The hold is skipped in build mode and when the player has turned
 * pauseOnFocusLoss off, and it is kept apart from the player's own pause in simulationRunning and
 * focusHold. The same call also toggles the pointer grab on each seen release of Scroll Lock.
 * SetUp starts from a fresh EngineState with start values and focus, and TearDown gives focus back
 * so later tests begin focused.
 */
#include "engine/window_focus.h"

#include <gtest/gtest.h>

#include "config/player_settings.h"
#include "runtime/input/key_codes.h"
#include "runtime/input/keyboard.h"
#include "runtime/input/pointer.h"
#include "runtime/testing/input_testing.h"
#include "state/engine_state.h"
#include "state/world_hold.h"

namespace {

class WindowFocusTest : public testing::Test {
 protected:
  void SetUp() override {
    engine = EngineState{};
    SetStartValues();
    ResetInputForTests();
    InjectWindowFocus(true);
  }
  void TearDown() override {
    InjectWindowFocus(true);
    ResetInputForTests();
  }
};

TEST_F(WindowFocusTest, TheGameHoldsWhileInTheBackgroundAndGoesOnWhenBack) {
  FollowWindowFocus();
  EXPECT_FALSE(WorldHeld());
  InjectWindowFocus(false);
  FollowWindowFocus();
  EXPECT_TRUE(WorldHeld());
  EXPECT_EQ(engine.sim.simulationRunning, 1) << "the player's own Pause is left alone";
  InjectWindowFocus(true);
  FollowWindowFocus();
  EXPECT_FALSE(WorldHeld());
}

TEST_F(WindowFocusTest, AGamePausedBeforeStaysPausedWhenTheFocusComesBack) {
  // The player paused the game before the window lost focus.
  engine.sim.simulationRunning = false;
  InjectWindowFocus(false);
  FollowWindowFocus();
  InjectWindowFocus(true);
  FollowWindowFocus();
  EXPECT_TRUE(WorldHeld());
  // focusHold stays at 0, so regaining focus has no hold of its own to release and the player's
  // pause remains.
  EXPECT_EQ(engine.sim.focusHold, 0);
}

TEST_F(WindowFocusTest, TheEditorGoesOnInTheBackground) {
  // In build mode the world is not held even without focus. Leaving build mode while still
  // unfocused makes the next call apply the hold.
  engine.config.buildMode = 1;
  InjectWindowFocus(false);
  FollowWindowFocus();
  EXPECT_FALSE(WorldHeld());
  engine.config.buildMode = 0;  // back to the game while still in the background
  FollowWindowFocus();
  EXPECT_TRUE(WorldHeld());
}

TEST_F(WindowFocusTest, APlayerWhoTurnedTheHoldOffPlaysOnInTheBackground) {
  RunPlayerSettings().pauseOnFocusLoss = false;
  InjectWindowFocus(false);
  FollowWindowFocus();
  EXPECT_FALSE(WorldHeld());
  RunPlayerSettings() = PlayerSettings{};
  FollowWindowFocus();
  EXPECT_TRUE(WorldHeld()) << "unset means the default: hold";
}

TEST_F(WindowFocusTest, ScrollLockTogglesThePointerGrabOnEachRelease) {
  ASSERT_TRUE(InitKeys());
  ASSERT_TRUE(InitPointer());
  EXPECT_EQ(PointerGrabbedInWindow(), 1);
  // Each pass injects a press and a release together. The first poll does not yet show the
  // release, so the grab changes only after the second poll. A third call with no new poll leaves
  // it as it is. Starting grabbed at 1, the passes go 1 to 0 and then 0 to 1.
  for (int expected : {0, 1}) {
    InjectKey(key_code::kScrollLock, true);
    InjectKey(key_code::kScrollLock, false);
    PollKeys();
    FollowWindowFocus();
    EXPECT_EQ(PointerGrabbedInWindow(), 1 - expected) << "not before the release is seen";
    PollKeys();
    FollowWindowFocus();
    EXPECT_EQ(PointerGrabbedInWindow(), expected);
    FollowWindowFocus();
    EXPECT_EQ(PointerGrabbedInWindow(), expected) << "once per release";
  }
}

}  // namespace
