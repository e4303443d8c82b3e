// The game's controls as the game pass reads them: bindings of the player's own, autofire,
// and the pad's pause and title buttons, which must work while the world stands still.
#include <string>

#include "editor_fixture.h"
#include "runtime/input/actions.h"
#include "runtime/input/key_codes.h"
#include "runtime/input/pad.h"
#include "sim/behaviours.h"
#include "world/game_keys.h"

namespace {

namespace k = key_code;

// Wraps a key code as a keyboard binding, the element type of the lists that Bind installs.
InputBinding KeyboardInput(int code) { return {InputDevice::kKey, code}; }

class GameKeysTest : public EditorTest {
 protected:
  // Each test starts from the default controls with no build mode set. Tests that need autofire or
  // other bindings change the controls themselves.
  void SetUp() override {
    EditorTest::SetUp();
    engine.config.buildMode = 0;
    UseControls(DefaultControls());
  }
  // ControlsInForce hands back a Controls value that is edited here. Only UseControls makes the
  // change take effect. The whole binding list of the action is replaced, and the list is indexed
  // by the action's integer value.
  static void Bind(GameAction action, std::vector<InputBinding> inputs) {
    Controls controls = ControlsInForce();
    controls.bindings[static_cast<int>(action)] = std::move(inputs);
    UseControls(controls);
  }
  static void Autofire(bool on) {
    Controls controls = ControlsInForce();
    controls.autofire = on;
    UseControls(controls);
  }
  // keyFireState over `passes` game passes, one character a pass.
  static std::string FireStates(int passes) {
    // Runs one EditorKeys pass per character. It writes '1' when that pass left keyFireState at 1,
    // and '.' otherwise.
    std::string states;
    for (int i = 0; i < passes; ++i) {
      EditorKeys();
      states += engine.sim.keyFireState == 1 ? '1' : '.';
    }
    return states;
  }
};

TEST_F(GameKeysTest, WasdSteersBesideTheArrowsAndPPauses) {
  struct Case {
    int key, moveX, moveY;
  };
  for (const Case& c :
       {Case{k::kA, -1, 0}, Case{k::kD, 1, 0}, Case{k::kW, 0, -1}, Case{k::kS, 0, 1}}) {
    // Zeroing the movement before each key means a value left by the previous case cannot pass for
    // this key's result.
    engine.sim.playerMoveX = engine.sim.playerMoveY = 0;
    InjectKey(c.key, true);
    EditorKeys();
    // The key is released before the next case, so no two keys are held during the same pass.
    InjectKey(c.key, false);
    EXPECT_EQ(engine.sim.playerMoveX, c.moveX) << c.key;
    EXPECT_EQ(engine.sim.playerMoveY, c.moveY) << c.key;
  }
  // One more pass lets the game keys see the last release before P is tapped.
  EditorKeys();
  // Starting from a running world means the tap of P must be what stops it.
  engine.sim.simulationRunning = true;
  Tap(k::kP);
  EXPECT_EQ(engine.sim.simulationRunning, 0);
}

TEST_F(GameKeysTest, RemappedFireAndStartLeaveSpaceWithoutEffect) {
  Bind(GameAction::kFire, {KeyboardInput(k::kF)});
  Bind(GameAction::kStart, {KeyboardInput(k::kReturn)});
  engine.flow.currentLevel = 0;
  // Space is no longer bound to start, so level 0 stays the current level.
  Tap(k::kSpace);
  EXPECT_EQ(engine.flow.currentLevel, 0);
  // F is held for one pass and released on the next. Fire is expected on the release pass.
  InjectKey(k::kF, true);
  EditorKeys();
  InjectKey(k::kF, false);
  EditorKeys();
  EXPECT_EQ(engine.sim.keyFireState, 1) << "fire on the release of its own key";
  EXPECT_EQ(engine.flow.currentLevel, 0) << "fire alone does not start";
  Tap(k::kReturn);
  EXPECT_EQ(engine.flow.currentLevel, 1);
}

TEST_F(GameKeysTest, AutofireShootsAtOnceThenAtASteadyRateWhileHeld) {
  EXPECT_EQ(FireStates(1), ".");
  Autofire(true);
  InjectKey(k::kSpace, true);
  // With kAutofirePasses = N, 2N + 1 passes show shots at passes 0, N and 2N. If N were 4, the
  // string would be "1...1...1".
  std::string expected(2 * kAutofirePasses + 1, '.');
  expected[0] = expected[kAutofirePasses] = expected[2 * kAutofirePasses] = '1';
  EXPECT_EQ(FireStates(2 * kAutofirePasses + 1), expected);
  InjectKey(k::kSpace, false);
  // After the release, three more passes stay without a shot.
  EXPECT_EQ(FireStates(3), "...") << "letting go fires no extra shot";
}

TEST_F(GameKeysTest, WithoutAutofireHoldingFiresOnlyOnTheRelease) {
  InjectKey(k::kSpace, true);
  // Holding Space for 2N passes without autofire gives no shot at all. The single shot comes on
  // the pass after the release.
  EXPECT_EQ(FireStates(2 * kAutofirePasses), std::string(2 * kAutofirePasses, '.'));
  InjectKey(k::kSpace, false);
  EXPECT_EQ(FireStates(2), "1.");
}

class PadGameKeysTest : public GameKeysTest {
 protected:
  void SetUp() override {
    GameKeysTest::SetUp();
    // Without a virtual pad the pad tests are skipped rather than failed. Once the pad is
    // attached, InitPad must report 1. padAvailable must be set for the game keys to take the pad
    // into account.
    if (!AttachTestPad()) GTEST_SKIP() << "no virtual joystick support";
    ASSERT_EQ(InitPad(), 1);
    engine.input.padAvailable = true;
  }
  // One button change followed by one game pass.
  void PadPass(int button, bool down) {
    InjectPadButton(button, down);
    EditorKeys();
  }
};

// The player's update reads the pad; a paused world runs none, so the game keys do.
TEST_F(PadGameKeysTest, StartResumesAPausedGameAndBackLeavesForTheTitle) {
  engine.flow.currentLevel = 2;
  engine.sim.simulationRunning = false;
  // Button 10 plays START here: press and release while the world stands still.
  PadPass(10, true);
  PadPass(10, false);
  EXPECT_EQ(engine.sim.simulationRunning, 1);
  // The world is paused again, so BACK is tested from a paused world as well.
  engine.sim.simulationRunning = false;
  PadPass(9, true);
  PadPass(9, false);
  EXPECT_EQ(engine.flow.currentLevel, 0);
}

TEST_F(PadGameKeysTest, TheStartPressThatStartsTheGameDoesNotPauseIt) {
  engine.flow.currentLevel = 0;
  engine.sim.simulationRunning = true;
  InjectPadButton(10, true);
  // On the title, the player's update sees the START press and moves to level 1.
  ReadPad();  // the player's update on the title
  EXPECT_EQ(engine.flow.currentLevel, 1);
  // The same held press then reaches the game keys, and its release must not pause the level just
  // started.
  EditorKeys();
  InjectPadButton(10, false);
  ReadPad();
  EditorKeys();
  EXPECT_EQ(engine.sim.simulationRunning, 1);
  // In the level, START pauses.
  InjectPadButton(10, true);
  ReadPad();
  EditorKeys();
  InjectPadButton(10, false);
  ReadPad();
  EditorKeys();
  EXPECT_EQ(engine.sim.simulationRunning, 0);
}

TEST_F(PadGameKeysTest, WithAutofireThePadsFireButtonFiresThroughTheGameKeys) {
  Autofire(true);
  // Button 2 is the pad's fire button in this test.
  InjectPadButton(2, true);
  ReadPad();
  EXPECT_EQ(engine.sim.padFireState, 0) << "the pad's own trigger would shoot a second time";
  // Over N + 1 passes the held button fires at pass 0 and again at pass N.
  EXPECT_EQ(FireStates(kAutofirePasses + 1), "1" + std::string(kAutofirePasses - 1, '.') + "1");
}

TEST_F(PadGameKeysTest, ClassicControlsNeverReadThePadOutsideThePlayersUpdate) {
  // Replays recorded before the pad's pause existed hold no such poll.
  UseControls(ClassicControls());
  engine.flow.currentLevel = 2;
  engine.sim.simulationRunning = false;
  PadPass(10, true);
  PadPass(10, false);
  // Under the classic controls the paused world stays paused, because the game keys do not poll
  // the pad.
  EXPECT_EQ(engine.sim.simulationRunning, 0);
}

}  // namespace
