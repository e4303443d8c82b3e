#include <SDL2/SDL_keycode.h>
#include <gtest/gtest.h>

#include <filesystem>

#include "input_fixture.h"
#include "runtime/input/input_replay.h"
#include "runtime/input/key_codes.h"
#include "runtime/platform/system_file.h"

namespace {

InputPoll KeysDown(std::initializer_list<int> codes) {
  InputPoll poll;
  poll.device = InputPoll::Device::kKeys;
  for (int code : codes) poll.keys.keys[code] = 0x80;
  return poll;
}

InputPoll PointerAt(int x, int y, int buttons) {
  InputPoll poll;
  poll.device = InputPoll::Device::kPointer;
  poll.pointer = {1, x, y, 3, -4, 1, buttons};
  return poll;
}

// A replay of these passes' polls, as read from its file.
Replay Made(const std::vector<std::vector<InputPoll>>& passes) {
  ReplayEncoder encoder;
  std::string bytes = ReplayEncoder::Header({});
  for (const auto& pass : passes) {
    for (const InputPoll& poll : pass) bytes += encoder.Poll(poll);
    bytes += ReplayEncoder::PassEnd(false);
  }
  Replay replay;
  std::string error;
  EXPECT_TRUE(ParseReplay(std::span(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size()),
                          replay, error))
      << error;
  return replay;
}

class InputReplayTest : public InputTest {
 protected:
  void TearDown() override {
    PlayInputFrom(nullptr);
    InputTest::TearDown();
  }
};

// The engine's polls see the recorded keys and pointer, not the live ones; the live
// keyboard still answers LiveKeyHeld, which is how Escape ends a playback.
TEST_F(InputReplayTest, PollsSeeTheRecordedInputWhateverTheLiveDevicesSay) {
  const Replay replay = Made({{KeysDown({key_code::kSpace}), PointerAt(100, 50, 1)},
                              {KeysDown({}), PointerAt(101, 52, 0)}});
  InitKeys();
  InitPointer();
  Press(key_code::kEscape);
  PlayInputFrom(&replay);

  PollKeys();
  EXPECT_EQ(KeyHeld(key_code::kSpace), 0x80);
  EXPECT_EQ(KeyHeld(key_code::kEscape), 0);
  EXPECT_EQ(LiveKeyHeld(key_code::kEscape), 0x80);
  PollPointer();
  EXPECT_EQ(PointerX(), 100);
  EXPECT_EQ(PointerY(), 50);
  EXPECT_EQ(PointerMoveX(), 3);
  EXPECT_EQ(PointerWheelSteps(), 1);
  EXPECT_EQ(PointerButtonHeld(1), 1);
  EndInputPass(false);

  PollKeys();
  EXPECT_EQ(KeyLetGo(key_code::kSpace), 0);  // never tested while down
  PollPointer();
  EXPECT_EQ(PointerButtonHeld(1), 0);
  EndInputPass(false);
  EXPECT_TRUE(InputPlaybackFinished());
  EXPECT_EQ(InputPlaybackMismatch(), "");
}

TEST_F(InputReplayTest, PollsInAnotherOrderThanRecordedAreAMismatchOfThatPass) {
  const Replay replay = Made({{KeysDown({}), PointerAt(1, 1, 0)},
                              {KeysDown({}), PointerAt(2, 2, 0)},
                              {KeysDown({}), PointerAt(3, 3, 0)}});
  InitKeys();
  InitPointer();
  PlayInputFrom(&replay);
  PollKeys();
  PollPointer();
  EndInputPass(false);
  PollPointer();             // the pointer first: the recording has the keyboard here
  EXPECT_EQ(PointerX(), 2);  // still the pointer's own poll of this pass
  PollKeys();
  EndInputPass(false);
  EXPECT_EQ(InputPlaybackMismatchPass(), 2u);
  EXPECT_NE(InputPlaybackMismatch().find("polled the pointer where the recording has the keyboard"),
            std::string::npos)
      << InputPlaybackMismatch();
}

TEST_F(InputReplayTest, APassWithFewerPollsThanRecordedIsAMismatch) {
  const Replay replay = Made({{KeysDown({}), KeysDown({1})}});
  InitKeys();
  PlayInputFrom(&replay);
  PollKeys();
  EndInputPass(false);
  EXPECT_EQ(InputPlaybackMismatchPass(), 1u);
  EXPECT_NE(InputPlaybackMismatch().find("once more"), std::string::npos);
}

// While recording, Alt chords (the screen switch) are neither kept nor obeyed: a replay
// could not make the screen change with them.
TEST_F(InputReplayTest, RecordingWritesEveryPollAndDropsAltChords) {
  const auto path = std::filesystem::temp_directory_path() /
                    ("orbix-input-replay-" + std::to_string(ProcessNumber()));
  {
    ReplayWriter writer;
    ASSERT_TRUE(writer.Open(path.string(), {}));
    InitKeys();
    InitPointer();
    RecordInputTo(&writer);
    InjectKey(key_code::kReturn, true, KMOD_LALT);
    PollKeys();
    EXPECT_EQ(KeyPressedWithAlt(key_code::kReturn), 0);
    InjectPointerMove(5, 6);
    PollPointer();
    EndInputPass(false);
    RecordInputTo(nullptr);
  }
  Replay replay;
  std::string error;
  ASSERT_TRUE(ReadReplayFile(path.string(), replay, error)) << error;
  std::filesystem::remove(path);
  ASSERT_EQ(replay.passCount, 1u);
  ReplayReader reader(replay);
  ASSERT_EQ(reader.Next(), ReplayReader::Item::kPoll);
  EXPECT_EQ(reader.poll().keys.keys[key_code::kReturn], 0x80);
  ASSERT_EQ(reader.Next(), ReplayReader::Item::kPoll);
  EXPECT_EQ(reader.poll().pointer.moveX, 5);
  EXPECT_EQ(reader.poll().pointer.moveY, 6);
  EXPECT_EQ(reader.Next(), ReplayReader::Item::kPassEnd);
}

// A replay carries the letters' codes of the recording machine's layout: with them, layout
// mode tests the keys that machine's player pressed, whatever this machine's layout says.
TEST_F(InputReplayTest, TheRecordedLayoutDecidesWhichKeyALetterIs) {
  InitKeys();
  std::string letters = KeyLayoutLetters();
  ASSERT_EQ(letters.size(), 26u);
  letters[25] = static_cast<char>(key_code::kY);  // Z where a German keyboard has it
  UseKeyLayoutLetters(letters);
  SetKeyLayoutMode(1);
  Press(key_code::kY);
  PollKeys();
  EXPECT_EQ(KeyHeld(key_code::kZ), 0x80);
  UseKeyLayoutLetters("too short");  // ignored
  EXPECT_EQ(KeyLayoutLetters(), letters);
}

}  // namespace
