#include <SDL2/SDL.h>

#include "input_fixture.h"
#include "runtime/input/input_events.h"

namespace {

constexpr int kEscape = 0x01, kSpace = 0x39, kF9 = 0x43, kA = 0x1E, kZ = 0x2C, kL = 0x26,
              kLeftShift = 0x2A, kReturn = 0x1C, kBackspace = 0x0E, kUp = 0xC8;

using KeyboardTest = InputTest;

TEST_F(KeyboardTest, NothingIsHeldBeforeTheFirstPoll) {
  ASSERT_TRUE(InitKeys());
  Press(kSpace);
  EXPECT_EQ(KeyHeld(kSpace), 0);
  EXPECT_EQ(KeyLetGo(kSpace), 0);
  ASSERT_TRUE(PollKeys());
  EXPECT_EQ(KeyHeld(kSpace), 0x80);
}

TEST_F(KeyboardTest, HeldKeysReport0x80AndAnyKeyReportsOne) {
  InitKeys();
  Press(kUp);   // an extended key: cursor up is 0xC8
  PollKeys();
  EXPECT_EQ(KeyHeld(kUp), 0x80);
  EXPECT_EQ(KeyHeld(-1), 1);
  EXPECT_EQ(KeyHeld(kSpace), 0);
  Release(kUp);
  PollKeys();
  EXPECT_EQ(KeyHeld(kUp), 0);
  EXPECT_EQ(KeyHeld(-1), 0);
  EXPECT_EQ(KeyHeld(300), 0);
  EXPECT_EQ(KeyHeld(-7), 0);
}

TEST_F(KeyboardTest, ReleaseIsReportedOnceAndOnlyWhenTestedWhileDown) {
  InitKeys();
  Press(kF9);
  PollKeys();
  EXPECT_EQ(KeyLetGo(kF9), 0);   // down: remembered
  Release(kF9);
  PollKeys();
  EXPECT_EQ(KeyLetGo(kF9), 1);
  EXPECT_EQ(KeyLetGo(kF9), 0);

  // Pressed and released between two tests: never seen down, so nothing to report.
  Press(kF9);
  Release(kF9);
  PollKeys();
  EXPECT_EQ(KeyLetGo(kF9), 0);
  Press(kF9);
  PollKeys();
  Release(kF9);
  PollKeys();
  EXPECT_EQ(KeyLetGo(kF9), 0) << "the down state was polled but never tested";
}

TEST_F(KeyboardTest, AllKeysReleaseTestReportsOnceAndForgetsEveryKey) {
  InitKeys();
  Press(kA);
  Press(kZ);
  PollKeys();
  EXPECT_EQ(KeyLetGo(-1), 0);
  Release(kA);
  Release(kZ);
  PollKeys();
  EXPECT_EQ(KeyLetGo(-1), 1);
  EXPECT_EQ(KeyLetGo(-1), 0);
  EXPECT_EQ(KeyLetGo(kA), 0);
  EXPECT_EQ(KeyLetGo(kZ), 0);
}

TEST_F(KeyboardTest, CharactersAppearOnReleaseInCodeOrder) {
  InitKeys();
  Press(kL);
  Press(kA);
  PollKeys();
  EXPECT_EQ(TypedCharacters(), "");
  Release(kL);
  Release(kA);
  PollKeys();
  EXPECT_EQ(TypedCharacters(), "al");   // A (0x1E) comes before L (0x26)
  EXPECT_EQ(TypedCharacters(), "");
}

TEST_F(KeyboardTest, TypedCharactersFollowShiftCapsAndTheKeypad) {
  struct Case {
    const char* what;
    int code;
    bool shift;
    int modifiers;
    const char* typed;
  };
  const Case cases[] = {
      {"plain letter", kL, false, 0, "l"},
      {"shifted letter", kL, true, 0, "L"},
      {"caps lock", kL, false, KMOD_CAPS, "L"},
      {"shift undoes caps lock", kL, true, KMOD_CAPS, "l"},
      {"shifted digit", 0x03, true, 0, "@"},
      {"keypad 7 whatever the lock", 0x47, false, 0, "7"},
      {"keypad divide", 0xB5, false, 0, "/"},
      {"keypad point", 0x53, false, 0, "."},
      {"space", kSpace, false, 0, " "},
      {"return types nothing", kReturn, false, 0, ""},
      {"backspace types nothing", kBackspace, false, 0, ""},
      {"F9 types nothing", kF9, false, 0, ""},
  };
  for (const Case& c : cases) {
    ResetInputForTests();
    InitKeys();
    if (c.shift) InjectKey(kLeftShift, true, c.modifiers);
    InjectKey(c.code, true, c.modifiers);
    PollKeys();
    TypedCharacters();
    InjectKey(c.code, false, c.modifiers);
    PollKeys();
    EXPECT_EQ(TypedCharacters(), c.typed) << c.what;
  }
}

TEST_F(KeyboardTest, UnknownKeysAndKeysBeforeInitialisationAreIgnored) {
  SDL_Event event{};
  event.type = SDL_KEYDOWN;
  event.key.keysym.scancode = SDL_SCANCODE_F24;   // no PC scan code
  FoldInputEvent(event);
  event.key.keysym.scancode = static_cast<SDL_Scancode>(SDL_NUM_SCANCODES - 1);   // SDL has no key there
  FoldInputEvent(event);
  InjectKey(kEscape, true);                        // before InitKeys: no device yet
  EXPECT_EQ(PollKeys(), 0);
  EXPECT_EQ(KeyHeld(kEscape), 0);
  InitKeys();
  PollKeys();
  EXPECT_EQ(KeyHeld(kEscape), 0x80) << "events fold into the table before the device is taken";
  InjectKey(kEscape, false);
  PollKeys();
  EXPECT_EQ(KeyHeld(-1), 0) << "the unknown keys left no trace";
}

TEST_F(KeyboardTest, LayoutModeKeepsLettersOnTheirKeysForTheDefaultLayout) {
  InitKeys();
  SetKeyLayoutMode(1);
  Press(kZ);
  PollKeys();
  EXPECT_EQ(KeyHeld(kZ), 0x80);
  Release(kZ);
  PollKeys();
  SetKeyLayoutMode(0);
  EXPECT_EQ(KeyHeld(kZ), 0) << "the device is taken again at the next poll";
  PollKeys();
  EXPECT_EQ(KeyLetGo(kZ), 0);
}

}  // namespace

namespace {

// Alt+Enter tapped between two polls: the snapshot never sees either key down, yet the
// chord is reported once, by the poll after it.
TEST_F(KeyboardTest, AKeyPressedWithAltIsSeenHoweverBriefly) {
  constexpr int kLeftAlt = 0x38;
  InitKeys();
  PollKeys();
  InjectKey(kLeftAlt, true, KMOD_LALT);
  InjectKey(kReturn, true, KMOD_LALT);
  InjectKey(kReturn, false, KMOD_LALT);
  InjectKey(kLeftAlt, false);
  EXPECT_EQ(KeyPressedWithAlt(kReturn), 0);   // not before the poll
  PollKeys();
  EXPECT_EQ(KeyHeld(kReturn), 0);
  EXPECT_EQ(KeyPressedWithAlt(kReturn), 1);
  PollKeys();
  EXPECT_EQ(KeyPressedWithAlt(kReturn), 0);   // once
  Press(kReturn);                              // Enter alone
  PollKeys();
  EXPECT_EQ(KeyPressedWithAlt(kReturn), 0);
}

}  // namespace
