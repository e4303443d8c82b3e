// The actions table: input names, binding lists, the controls a replay records, and what
// the action tests report from injected keys, pad buttons and pointer buttons.
#include "runtime/input/actions.h"

#include <SDL2/SDL_keycode.h>

#include <cstdlib>
#include <set>

#include "input_fixture.h"
#include "runtime/input/key_codes.h"
#include "runtime/input/scan_codes.h"

namespace {

namespace k = key_code;

// Button numbers follow the names the tests read: "Mouse Left" is 1 and "Mouse Right" is 2, and
// pad and key codes are the numbers that "Pad N" and "Key N" name.
InputBinding KeyInput(int code) { return {InputDevice::kKey, code}; }
InputBinding PadInput(int button) { return {InputDevice::kPad, button}; }
InputBinding MouseInput(int button) { return {InputDevice::kPointer, button}; }

// A program that tests its actions before it ever chose controls (a tool that runs the main
// loop): the classic controls are in force, and nothing is read or written outside their
// memory. Run in a fresh process, where nobody chose controls yet.
TEST(ActionsBeforeAnyControlsAreChosen, TestTheClassicControls) {
  // With the threadsafe style, gtest runs the test binary again in the child, filtered to this
  // test, so no earlier test in this process can have chosen controls before the block runs.
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  // Passes only if the child exits with 0, which means no action reported held or let go; a crash,
  // or an out-of-bounds access that aborts, fails it.
  EXPECT_EXIT(
      {
        bool any = false;
        for (int a = 0; a < kActionCount; ++a) {
          // Tests every action index from 0 up to kActionCount - 1, so each action's entry in the
          // classic table is read at least once.
          any = any || ActionLetGo(static_cast<GameAction>(a)) ||
                ActionHeld(static_cast<GameAction>(a));
        }
        std::exit(any ? 1 : 0);
      },
      ::testing::ExitedWithCode(0), "");
}

TEST(InputNames, NamesAsPlayersWriteThem) {
  struct Case {
    const char* name;
    InputBinding expected;
  };
  // The cases show that matching ignores case and surrounding spaces, and that the space inside a
  // word may be dropped ("pagedown"). Enter and Return both give the return key, and numbered
  // forms are read for keys, pad buttons and mouse buttons.
  const Case cases[] = {
      {"Space", KeyInput(k::kSpace)},
      {"space", KeyInput(k::kSpace)},
      {" W ", KeyInput(k::kW)},
      {"p", KeyInput(k::kP)},
      {"Up", KeyInput(k::kUp)},
      {"Page Up", KeyInput(k::kPageUp)},
      {"pagedown", KeyInput(k::kPageDown)},
      {"Pause", KeyInput(k::kPause)},
      {"Scroll Lock", KeyInput(k::kScrollLock)},
      {"F1", KeyInput(k::kF1)},
      {"F11", KeyInput(k::kF11)},
      {"Enter", KeyInput(k::kReturn)},
      {"Return", KeyInput(k::kReturn)},
      {"Keypad Enter", KeyInput(k::kKeypadEnter)},
      {"Comma", KeyInput(0x33)},
      {"Key 200", KeyInput(200)},
      {"Pad 2", PadInput(2)},
      {"pad 32", PadInput(32)},
      {"Mouse Left", MouseInput(1)},
      {"mouse 3", MouseInput(3)},
      {"Mouse Right", MouseInput(2)},
  };
  for (const Case& c : cases) {
    const std::optional<InputBinding> input = InputNamed(c.name);
    // ASSERT stops this case before *input would be read from an empty optional.
    ASSERT_TRUE(input.has_value()) << c.name;
    EXPECT_EQ(*input, c.expected) << c.name;
  }
}

TEST(InputNames, RefusesWhatNamesNoInput) {
  // Several refusals sit just past an accepted number: Pad 0 and 33 beside Pad 2 and 32, Mouse 4
  // beside mouse 3, and Key 0 and 256 beside Key 200. A device word with no number or with letters
  // is refused too.
  for (const char* name : {"", "Nope", "Pad 0", "Pad 33", "Pad x", "Pad", "Mouse 4", "Mouse Back",
                           "Key 0", "Key 256", "Space Bar"})
    EXPECT_FALSE(InputNamed(name).has_value()) << "'" << name << "'";
}

// Whatever the controls help shows, a player can copy into the settings file.
TEST(InputNames, EveryDefaultInputsNameReadsBack) {
  const Controls controls = DefaultControls();
  // Round-trips each binding of each action, so any name that InputName writes for a default must
  // be readable by InputNamed.
  for (const auto& inputs : controls.bindings)
    for (const InputBinding& input : inputs) {
      const std::optional<InputBinding> back = InputNamed(InputName(input));
      ASSERT_TRUE(back.has_value()) << InputName(input);
      EXPECT_EQ(*back, input) << InputName(input);
    }
}

// Every key the settings overlay can bind (any SDL scan code the game knows) is written by a
// name that reads back as that key, alone and in a list: the keypad comma's SDL name holds
// the list separator.
TEST(InputNames, EveryKeysNameReadsBackInAList) {
  int keys = 0;
  // Scan codes that ScanCodeFromSdl maps to 0 are not game keys and are skipped.
  for (int k = SDL_SCANCODE_UNKNOWN + 1; k < SDL_NUM_SCANCODES; ++k) {
    const int code = ScanCodeFromSdl(static_cast<SDL_Scancode>(k));
    if (code == 0) continue;
    ++keys;
    const InputBinding key = KeyInput(code);
    const std::string name = InputName(key);
    SCOPED_TRACE("SDL scan code " + std::to_string(k) + ", written as '" + name + "'");
    const std::optional<InputBinding> back = InputNamed(name);
    ASSERT_TRUE(back.has_value());
    EXPECT_EQ(*back, key);
    // Space and Pad 3 on either side put the key's name between separators, so a name containing
    // the separator would split and fail here.
    const std::vector<InputBinding> list = {KeyInput(k::kSpace), key, PadInput(3)};
    std::vector<InputBinding> read;
    std::string bad;
    ASSERT_TRUE(ParseInputList(InputListText(list), read, bad)) << "refused: '" << bad << "'";
    // When the key under test is Space itself, the second Space is a repeat and ParseInputList
    // drops it, leaving two entries.
    EXPECT_EQ(read,
              key == KeyInput(k::kSpace) ? (std::vector<InputBinding>{key, PadInput(3)}) : list);
  }
  // Guards against a mapping that returns 0 for nearly every scan code, which would let the loop
  // pass while checking almost nothing.
  EXPECT_GT(keys, 100);
  EXPECT_EQ(InputName(KeyInput(ScanCodeFromSdl(SDL_SCANCODE_KP_COMMA))), "Keypad Comma");
}

TEST(InputLists, ParseKeepsOrderDropsRepeatsAndRefusesABadName) {
  std::vector<InputBinding> inputs;
  std::string bad;
  // The trailing "space" matches the first "Space" regardless of case, so it is dropped as a
  // repeat and the first one's place is kept. Spaces around commas are optional.
  ASSERT_TRUE(ParseInputList("Space, Pad 2,Mouse Left, space", inputs, bad));
  EXPECT_EQ(inputs, (std::vector<InputBinding>{KeyInput(k::kSpace), PadInput(2), MouseInput(1)}));
  // InputListText writes the canonical names joined by ", ", not the text as it was typed.
  EXPECT_EQ(InputListText(inputs), "Space, Pad 2, Mouse Left");

  ASSERT_TRUE(ParseInputList("  ", inputs, bad));
  EXPECT_TRUE(inputs.empty()) << "an empty list binds nothing";

  inputs = {KeyInput(k::kF1)};
  // On refusal, bad receives the item that named no input, and the list passed in is left as it
  // was.
  EXPECT_FALSE(ParseInputList("Space, Spacebar", inputs, bad));
  EXPECT_EQ(bad, "Spacebar");
  EXPECT_EQ(inputs, std::vector<InputBinding>{KeyInput(k::kF1)})
      << "a refused list changes nothing";
  EXPECT_FALSE(ParseInputList("Space,,W", inputs, bad)) << "an empty item is no input";
}

TEST(ActionTable, NamesAreUniqueAndFindTheirAction) {
  std::set<std::string_view> names;
  for (int a = 0; a < kActionCount; ++a) {
    const auto action = static_cast<GameAction>(a);
    EXPECT_TRUE(names.insert(ActionName(action)).second) << ActionName(action);
    EXPECT_FALSE(ActionLabel(action).empty()) << ActionName(action);
    EXPECT_EQ(ActionNamed(ActionName(action)), action);
  }
  // Lookup by action name is exact: the records below write "fire" in lower case, and "Fire" finds
  // nothing.
  EXPECT_FALSE(ActionNamed("Fire").has_value()) << "settings keys are exact";
}

// Replays recorded before the bindings existed play back through these: they must stay the
// keys and buttons the game was first made with.
TEST(ActionTable, ClassicControlsAreTheOriginalKeysAndButtons) {
  struct Case {
    GameAction action;
    std::vector<InputBinding> inputs;
  };
  const Case cases[] = {
      {GameAction::kSteerLeft, {KeyInput(k::kLeft)}},
      {GameAction::kSteerUp, {KeyInput(k::kUp)}},
      {GameAction::kFire, {KeyInput(k::kSpace), MouseInput(1), PadInput(2)}},
      {GameAction::kStart, {KeyInput(k::kSpace), PadInput(10)}},
      {GameAction::kPause, {KeyInput(k::kPause)}},
      {GameAction::kTitle, {}},
      {GameAction::kEditorShiftRight, {KeyInput(k::kRight)}},
      {GameAction::kClick, {MouseInput(1)}},
      {GameAction::kQuit, {KeyInput(k::kEscape)}},
  };
  const Controls classic = ClassicControls();
  for (const Case& c : cases)
    EXPECT_EQ(classic.bindings[static_cast<int>(c.action)], c.inputs) << ActionName(c.action);
  // Autofire is off in the classic controls.
  EXPECT_FALSE(classic.autofire);
}

TEST(ActionTable, DefaultsAddWasdPAndPadPauseAndTitleToTheClassicOnes) {
  const Controls classic = ClassicControls(), defaults = DefaultControls();
  auto bound = [&](GameAction a) { return defaults.bindings[static_cast<int>(a)]; };
  EXPECT_EQ(bound(GameAction::kSteerLeft),
            (std::vector<InputBinding>{KeyInput(k::kLeft), KeyInput(k::kA)}));
  EXPECT_EQ(bound(GameAction::kSteerUp),
            (std::vector<InputBinding>{KeyInput(k::kUp), KeyInput(k::kW)}));
  EXPECT_EQ(bound(GameAction::kPause),
            (std::vector<InputBinding>{KeyInput(k::kPause), KeyInput(k::kP), PadInput(10)}));
  EXPECT_EQ(bound(GameAction::kTitle), std::vector<InputBinding>{PadInput(9)});
  EXPECT_EQ(bound(GameAction::kEditorShiftLeft),
            classic.bindings[static_cast<int>(GameAction::kEditorShiftLeft)])
      << "the editor's shift keys stay the arrows alone";
  EXPECT_FALSE(defaults.autofire);
}

TEST(ControlsRecordText, ReadsBackWhatItWrote) {
  Controls controls = DefaultControls();
  controls.autofire = true;
  // Uses the highest accepted pad and mouse numbers, so the record's limits are tested at their
  // edges.
  controls.bindings[static_cast<int>(GameAction::kFire)] = {KeyInput(k::kF), PadInput(32),
                                                            MouseInput(3)};
  // An action emptied on purpose must come back empty, not refilled with its default.
  controls.bindings[static_cast<int>(GameAction::kQuit)].clear();
  const std::optional<Controls> back = ControlsFromRecord(ControlsRecord(controls));
  ASSERT_TRUE(back.has_value());
  EXPECT_TRUE(back->autofire);
  EXPECT_EQ(back->bindings, controls.bindings);
}

TEST(ControlsRecordText, AnActionTheRecordDoesNotNameIsUnbound) {
  // The record names only fire, and fire reads back as the Space key.
  const std::optional<Controls> controls = ControlsFromRecord("autofire=0;fire=k57");
  ASSERT_TRUE(controls.has_value());
  EXPECT_EQ(controls->bindings[static_cast<int>(GameAction::kFire)],
            std::vector<InputBinding>{KeyInput(k::kSpace)});
  // Actions the record leaves out are unbound, not filled from the defaults.
  EXPECT_TRUE(controls->bindings[static_cast<int>(GameAction::kPause)].empty());
}

TEST(ControlsRecordText, TheMuteActionUnderItsFormerNameStillReads) {
  // A record that keys the mute action as "mute" still binds kMute.
  const std::optional<Controls> controls = ControlsFromRecord("autofire=0;mute=k50");
  ASSERT_TRUE(controls.has_value());
  EXPECT_EQ(controls->bindings[static_cast<int>(GameAction::kMute)],
            std::vector<InputBinding>{KeyInput(k::kM)});
}

TEST(ControlsRecordText, RefusesADamagedRecord) {
  // Each of these records is refused: an entry with no '=', an autofire value other than 0 or 1,
  // an unknown action, a code past a device's range, an unknown device letter, a missing or
  // non-numeric code, and a trailing comma.
  for (const char* record : {"fire", "autofire=2", "fly=k57", "fire=k0", "fire=k256", "fire=p33",
                             "fire=m4", "fire=x1", "fire=k", "fire=k5x", "fire=k57,"})
    EXPECT_FALSE(ControlsFromRecord(record).has_value()) << record;
}

class ActionTest : public InputTest {
 protected:
  void SetUp() override {
    InputTest::SetUp();
    ASSERT_TRUE(InitKeys());
    // Each action test starts from the default controls, whatever an earlier test installed.
    UseControls(DefaultControls());
  }
  // Bind copies the controls in force and replaces one action's whole list, so the inputs given
  // become that action's only inputs.
  static void Bind(GameAction action, std::vector<InputBinding> inputs) {
    Controls controls = ControlsInForce();
    controls.bindings[static_cast<int>(action)] = std::move(inputs);
    UseControls(controls);
  }
};

// By default Space is bound to both fire and start. Each action keeps its own record of whether it
// has seen the release.
TEST_F(ActionTest, ActionsSharingAKeyEachSeeItsReleaseOnce) {
  Press(k::kSpace);
  PollKeys();
  EXPECT_FALSE(ActionKeyLetGo(GameAction::kFire));
  EXPECT_FALSE(ActionKeyLetGo(GameAction::kStart));
  Release(k::kSpace);
  PollKeys();
  EXPECT_TRUE(ActionKeyLetGo(GameAction::kFire));
  EXPECT_TRUE(ActionKeyLetGo(GameAction::kStart)) << "fire's test must not use up start's release";
  EXPECT_FALSE(ActionKeyLetGo(GameAction::kFire))
      << "a second test of the same action sees nothing";
}

TEST_F(ActionTest, AReleaseIsSeenOnlyWhenTheKeyWasTestedDown) {
  Press(k::kP);
  Release(k::kP);
  // Pressing and releasing between polls still shows the key as down for one poll, but nothing
  // tested it while it was down.
  PollKeys();  // the tap shows as down in this poll, once
  PollKeys();
  EXPECT_FALSE(ActionLetGo(GameAction::kPause)) << "never tested while down";
}

TEST_F(ActionTest, EveryBoundKeyActsAndOthersDoNot) {
  Press(k::kA);
  PollKeys();
  EXPECT_TRUE(ActionKeyHeld(GameAction::kSteerLeft));
  EXPECT_FALSE(ActionKeyHeld(GameAction::kEditorShiftLeft));
  // A is released before the rebinding so that no key other than Left and J is down.
  Release(k::kA);
  Bind(GameAction::kSteerLeft, {KeyInput(k::kJ)});
  Press(k::kLeft);
  PollKeys();
  EXPECT_FALSE(ActionKeyHeld(GameAction::kSteerLeft)) << "a binding replaces the defaults";
  Press(k::kJ);
  PollKeys();
  EXPECT_TRUE(ActionKeyHeld(GameAction::kSteerLeft));
}

TEST_F(ActionTest, KeyTestsLeaveThePointerAndPadBindingsAlone) {
  // Pointer button 1 is one of fire's default inputs.
  ASSERT_TRUE(InitPointer());
  InjectPointerButton(1, true);
  PollPointer();
  PollKeys();
  EXPECT_TRUE(ActionPointerHeld(GameAction::kFire));
  // ActionHeld combines all devices, while the Key variants look only at keyboard bindings.
  EXPECT_TRUE(ActionHeld(GameAction::kFire));
  EXPECT_FALSE(ActionKeyHeld(GameAction::kFire));
  EXPECT_FALSE(ActionKeyLetGo(GameAction::kFire));
  InjectPointerButton(1, false);
  PollPointer();
  EXPECT_FALSE(ActionKeyLetGo(GameAction::kFire)) << "the mouse's release is no key release";
}

TEST_F(ActionTest, RepeatIsDueAtTheFirstHeldTestAndThenEveryInterval) {
  Press(k::kSpace);
  PollKeys();
  std::string due;
  // No poll runs between calls, so the count is per held test: with an interval of 4, the test is
  // due on calls 0, 4 and 8.
  for (int i = 0; i < 10; ++i) due += ActionRepeatDue(GameAction::kFire, 4) ? 'x' : '.';
  EXPECT_EQ(due, "x...x...x.");
  Release(k::kSpace);
  PollKeys();
  // A release clears the repeat count, so the next press is due again on its first test.
  EXPECT_FALSE(ActionRepeatDue(GameAction::kFire, 4));
  Press(k::kSpace);
  PollKeys();
  EXPECT_TRUE(ActionRepeatDue(GameAction::kFire, 4)) << "a new press fires at once";
}

TEST_F(ActionTest, AltChordsAndLiveKeysFollowTheBindings) {
  Bind(GameAction::kScreenMode, {KeyInput(k::kF)});
  // Press and release arrive in the same poll, yet the Alt chord is still seen.
  InjectKey(k::kF, true, KMOD_LALT);
  InjectKey(k::kF, false, KMOD_LALT);
  PollKeys();
  EXPECT_TRUE(ActionPressedWithAlt(GameAction::kScreenMode));
  InjectKey(k::kReturn, true, KMOD_LALT);
  PollKeys();
  // Alt+Return no longer triggers screen mode once that action is bound to F only.
  EXPECT_FALSE(ActionPressedWithAlt(GameAction::kScreenMode));
  Bind(GameAction::kQuit, {KeyInput(k::kQ)});
  Press(k::kQ);
  // No PollKeys runs after the press: the live test reads the key's current state directly.
  EXPECT_TRUE(ActionLiveKeyHeld(GameAction::kQuit));
  EXPECT_FALSE(ActionLiveKeyHeld(GameAction::kMute));
}

class PadActionTest : public ActionTest {
 protected:
  void SetUp() override {
    ActionTest::SetUp();
    // Without virtual joystick support the pad tests are skipped rather than failed. The one
    // attached pad must then be the only pad found.
    if (!AttachTestPad()) GTEST_SKIP() << "no virtual joystick support";
    ASSERT_EQ(InitPad(), 1);
  }
};

TEST_F(PadActionTest, APadButtonsReleaseActsOnceAndASpentPressNotAtAll) {
  // In the defaults, pad button 10 is bound to both start and pause.
  InjectPadButton(10, true);
  PollPad();
  EXPECT_TRUE(ActionPadHeld(GameAction::kStart));
  EXPECT_FALSE(ActionLetGo(GameAction::kPause));
  InjectPadButton(10, false);
  PollPad();
  EXPECT_TRUE(ActionLetGo(GameAction::kPause));
  // The release is reported only once.
  EXPECT_FALSE(ActionLetGo(GameAction::kPause));

  // The press that started the game is used up there: letting it go pauses nothing.
  InjectPadButton(10, true);
  PollPad();
  // SpendPadPress marks this press as used by start, so releasing it lets nothing else act.
  SpendPadPress(GameAction::kStart);
  EXPECT_FALSE(ActionLetGo(GameAction::kPause));
  InjectPadButton(10, false);
  PollPad();
  EXPECT_FALSE(ActionLetGo(GameAction::kPause));
  // The next press is a press of its own.
  InjectPadButton(10, true);
  PollPad();
  EXPECT_FALSE(ActionLetGo(GameAction::kPause));
  InjectPadButton(10, false);
  PollPad();
  EXPECT_TRUE(ActionLetGo(GameAction::kPause));
}

TEST_F(PadActionTest, OnlyBoundPadButtonsCount) {
  // ActionOnPad reports whether any pad button is bound: title has Pad 9 by default and mute has
  // none.
  EXPECT_TRUE(ActionOnPad(GameAction::kTitle));
  EXPECT_FALSE(ActionOnPad(GameAction::kMute));
  Bind(GameAction::kFire, {PadInput(5)});
  InjectPadButton(2, true);
  PollPad();
  // Rebinding fire to Pad 5 replaces its default Pad 2, so button 2 no longer holds fire.
  EXPECT_FALSE(ActionPadHeld(GameAction::kFire));
  InjectPadButton(5, true);
  PollPad();
  EXPECT_TRUE(ActionPadHeld(GameAction::kFire));
}

}  // namespace
