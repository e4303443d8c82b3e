/*
 * Tests of the keyboard family. Presses and releases reach it by Press, Release, InjectKey,
 * FoldInputEvent or SDL's own event queue, but KeyHeld, KeyLetGo, TypedCharacters and
 * KeyPressedWithAlt only change at PollKeys, which takes a snapshot once InitKeys has been called.
 * KeyLetGo reports a release once, and only for a key that was tested while down at an earlier
 * poll. A code of -1 asks about any key at all.
 */
#include <SDL2/SDL.h>

#include "input_fixture.h"
#include "runtime/input/input_events.h"
#include "runtime/input/key_codes.h"

namespace {

using KeyboardTest = InputTest;

TEST_F(KeyboardTest, NothingIsHeldBeforeTheFirstPoll) {
  ASSERT_TRUE(InitKeys());
  Press(key_code::kSpace);
  EXPECT_EQ(KeyHeld(key_code::kSpace), 0);
  EXPECT_EQ(KeyLetGo(key_code::kSpace), 0);
  ASSERT_TRUE(PollKeys());
  EXPECT_EQ(KeyHeld(key_code::kSpace), 0x80);
}

TEST_F(KeyboardTest, HeldKeysReport0x80AndAnyKeyReportsOne) {
  InitKeys();
  Press(key_code::kUp);  // an extended key: cursor up is 0xC8
  PollKeys();
  EXPECT_EQ(KeyHeld(key_code::kUp), 0x80);
  // -1 answers 1, not 0x80, while some key is held; codes outside the table such as 300 or -7
  // answer 0.
  EXPECT_EQ(KeyHeld(-1), 1);
  EXPECT_EQ(KeyHeld(key_code::kSpace), 0);
  Release(key_code::kUp);
  PollKeys();
  EXPECT_EQ(KeyHeld(key_code::kUp), 0);
  EXPECT_EQ(KeyHeld(-1), 0);
  EXPECT_EQ(KeyHeld(300), 0);
  EXPECT_EQ(KeyHeld(-7), 0);
}

TEST_F(KeyboardTest, ReleaseIsReportedOnceAndOnlyWhenTestedWhileDown) {
  InitKeys();
  Press(key_code::kF9);
  PollKeys();
  EXPECT_EQ(KeyLetGo(key_code::kF9), 0);  // down: remembered
  Release(key_code::kF9);
  PollKeys();
  EXPECT_EQ(KeyLetGo(key_code::kF9), 1);
  // The release was reported and then forgotten, so testing it again gives 0.
  EXPECT_EQ(KeyLetGo(key_code::kF9), 0);

  // Pressed and released between two polls: that poll sees the key down, so the release
  // is reported at the poll after it.
  Press(key_code::kF9);
  Release(key_code::kF9);
  PollKeys();
  EXPECT_EQ(KeyLetGo(key_code::kF9), 0);
  PollKeys();
  EXPECT_EQ(KeyLetGo(key_code::kF9), 1);
  Press(key_code::kF9);
  PollKeys();
  // KeyLetGo is not called between these two polls, so nothing remembers F9 as down and its
  // release goes unreported.
  Release(key_code::kF9);
  PollKeys();
  EXPECT_EQ(KeyLetGo(key_code::kF9), 0) << "the down state was polled but never tested";
}

TEST_F(KeyboardTest, AllKeysReleaseTestReportsOnceAndForgetsEveryKey) {
  InitKeys();
  Press(key_code::kA);
  Press(key_code::kZ);
  PollKeys();
  EXPECT_EQ(KeyLetGo(-1), 0);
  Release(key_code::kA);
  Release(key_code::kZ);
  PollKeys();
  // Testing -1 while A and Z were down arms both. The any-key release reports once and clears what
  // was remembered for every key, so A and Z alone then give 0.
  EXPECT_EQ(KeyLetGo(-1), 1);
  EXPECT_EQ(KeyLetGo(-1), 0);
  EXPECT_EQ(KeyLetGo(key_code::kA), 0);
  EXPECT_EQ(KeyLetGo(key_code::kZ), 0);
}

TEST_F(KeyboardTest, CharactersAppearOnReleaseInCodeOrder) {
  InitKeys();
  Press(key_code::kL);
  Press(key_code::kA);
  PollKeys();
  EXPECT_EQ(TypedCharacters(), "");
  Release(key_code::kL);
  Release(key_code::kA);
  PollKeys();
  EXPECT_EQ(TypedCharacters(), "al");  // A (0x1E) comes before L (0x26)
  // Reading the typed text empties it.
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
  // Shift comes as a held left Shift key sent before the letter, while caps lock comes only
  // through the modifier mask. For letters the two cancel each other out.
  const Case cases[] = {
      {"plain letter", key_code::kL, false, 0, "l"},
      {"shifted letter", key_code::kL, true, 0, "L"},
      {"caps lock", key_code::kL, false, KMOD_CAPS, "L"},
      {"shift undoes caps lock", key_code::kL, true, KMOD_CAPS, "l"},
      {"shifted digit", key_code::kDigit2, true, 0, "@"},
      {"keypad 7 whatever the lock", key_code::kKeypad7, false, 0, "7"},
      {"keypad divide", key_code::kKeypadDivide, false, 0, "/"},
      {"keypad point", key_code::kKeypadPoint, false, 0, "."},
      {"space", key_code::kSpace, false, 0, " "},
      {"return types nothing", key_code::kReturn, false, 0, ""},
      {"backspace types nothing", key_code::kBackspace, false, 0, ""},
      {"F9 types nothing", key_code::kF9, false, 0, ""},
  };
  for (const Case& c : cases) {
    // Each case starts from a reset state, so a held Shift or pending text cannot leak into the
    // next case.
    ResetInputForTests();
    InitKeys();
    if (c.shift) InjectKey(key_code::kLeftShift, true, c.modifiers);
    InjectKey(c.code, true, c.modifiers);
    PollKeys();
    // The press poll's text is read and dropped, so only what the release adds is compared.
    TypedCharacters();
    InjectKey(c.code, false, c.modifiers);
    PollKeys();
    EXPECT_EQ(TypedCharacters(), c.typed) << c.what;
  }
}

TEST_F(KeyboardTest, UnknownKeysAndKeysBeforeInitialisationAreIgnored) {
  SDL_Event event{};
  event.type = SDL_KEYDOWN;
  event.key.keysym.scancode = SDL_SCANCODE_F24;  // no PC scan code
  FoldInputEvent(event);
  event.key.keysym.scancode = static_cast<SDL_Scancode>(SDL_NUM_SCANCODES -
                                                        1);  // SDL has no key there
  FoldInputEvent(event);
  InjectKey(key_code::kEscape, true);  // before InitKeys: no device yet
  // The poll fails because the device was never taken, yet the Escape press stays folded in the
  // table, as the poll after InitKeys shows.
  EXPECT_EQ(PollKeys(), 0);
  EXPECT_EQ(KeyHeld(key_code::kEscape), 0);
  InitKeys();
  PollKeys();
  EXPECT_EQ(KeyHeld(key_code::kEscape), 0x80)
      << "events fold into the table before the device is taken";
  InjectKey(key_code::kEscape, false);
  PollKeys();
  EXPECT_EQ(KeyHeld(-1), 0) << "the unknown keys left no trace";
}

TEST_F(KeyboardTest, LayoutModeKeepsLettersOnTheirKeysForTheDefaultLayout) {
  InitKeys();
  SetKeyLayoutMode(1);
  Press(key_code::kZ);
  PollKeys();
  EXPECT_EQ(KeyHeld(key_code::kZ), 0x80);
  Release(key_code::kZ);
  PollKeys();
  // After the switch, no release of Z is ever reported, even though Z was tested while down before
  // it.
  SetKeyLayoutMode(0);
  EXPECT_EQ(KeyHeld(key_code::kZ), 0) << "the device is taken again at the next poll";
  PollKeys();
  EXPECT_EQ(KeyLetGo(key_code::kZ), 0);
}

}  // namespace

namespace {

// Alt+Enter tapped between two polls: the chord is reported once, by the poll after it.
TEST_F(KeyboardTest, AKeyPressedWithAltIsSeenHoweverBriefly) {
  InitKeys();
  // An empty poll first, so the whole chord falls between this poll and the next.
  PollKeys();
  InjectKey(key_code::kLeftAlt, true, KMOD_LALT);
  InjectKey(key_code::kReturn, true, KMOD_LALT);
  InjectKey(key_code::kReturn, false, KMOD_LALT);
  // Alt is let go with no modifier, so neither key is down at the next poll. The chord is still
  // reported, so it is kept from the events rather than read from the held keys.
  InjectKey(key_code::kLeftAlt, false);
  EXPECT_EQ(KeyPressedWithAlt(key_code::kReturn), 0);  // not before the poll
  PollKeys();
  EXPECT_EQ(KeyPressedWithAlt(key_code::kReturn), 1);
  PollKeys();
  EXPECT_EQ(KeyPressedWithAlt(key_code::kReturn), 0);  // once
  Press(key_code::kReturn);                            // Enter alone
  PollKeys();
  EXPECT_EQ(KeyPressedWithAlt(key_code::kReturn), 0);
}

}  // namespace

namespace {

// Events SDL itself queues take the pump's way: the poll takes them and hands them on.
TEST_F(KeyboardTest, QueuedSdlEventsReachTheSnapshotThroughThePump) {
  ASSERT_TRUE(InitKeys());
  SDL_Event event{};
  event.type = SDL_KEYDOWN;
  event.key.state = SDL_PRESSED;
  event.key.keysym.scancode = SDL_SCANCODE_F9;
  // The events are pushed onto SDL's queue rather than injected, so only the pump inside PollKeys
  // can deliver them.
  ASSERT_EQ(SDL_PushEvent(&event), 1);
  event.type = SDL_KEYUP;
  event.key.state = SDL_RELEASED;
  ASSERT_EQ(SDL_PushEvent(&event), 1);
  PollKeys();
  // Down and up arrive in one batch: the first poll still sees F9 held and the next sees it up, as
  // with a press and release between two polls.
  EXPECT_EQ(KeyHeld(key_code::kF9), 0x80);
  PollKeys();
  EXPECT_EQ(KeyHeld(key_code::kF9), 0);
}

}  // namespace
