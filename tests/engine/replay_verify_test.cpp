#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <iterator>
#include <fstream>
#include <functional>

#include "engine/replay_session.h"
#include "replay_test_fixture.h"
#include "runtime/input/input_replay.h"
#include "runtime/process/program_end_catcher.h"

namespace {

namespace fs = std::filesystem;

// The replay played back headless; the program must not end inside.
ReplayVerdict Verify(const Replay& replay) {
  ReplayVerdict verdict;
  EXPECT_FALSE(RunUntilProgramEnd([&] { verdict = VerifyReplay(replay); }).ended);
  return verdict;
}

// The replay's bytes again, the header edited: how a replay from an older or a damaged
// writer looks.
Replay WithHeader(const Replay& replay, const std::function<void(ReplayHeader&)>& edit) {
  ReplayHeader header = replay.header;
  edit(header);
  std::string bytes = ReplayEncoder::Header(header);
  bytes.append(replay.body.begin(), replay.body.end());
  Replay edited;
  std::string error;
  EXPECT_TRUE(ParseReplay(std::span(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size()),
                          edited, error))
      << error;
  return edited;
}

void Rename(ReplayHeader& header, const std::string& from, const std::string& to) {
  for (auto& field : header)
    if (field.first == from) field.first = to;
}

void Drop(ReplayHeader& header, const std::string& name) {
  std::erase_if(header, [&](const auto& field) { return field.first == name; });
}

void Set(ReplayHeader& header, const std::string& name, const std::string& value) {
  for (auto& field : header)
    if (field.first == name) field.second = value;
}

using ReplayVerifyTest = ReplayGameTest;

TEST_F(ReplayVerifyTest, AShippedGamePlaysBackIdenticalWithItsChecksCompared) {
  const ReplayVerdict verdict = Verify(Shipped("title.orbixreplay"));
  EXPECT_EQ(verdict.outcome, ReplayVerdict::Outcome::kIdentical) << verdict.reason;
  EXPECT_EQ(verdict.passes, 227u);
  EXPECT_EQ(verdict.checks, 4u);
}

// Without a field the playback relies on, nothing would be compared or the game would be
// another: refused before start-up, naming the field.
TEST_F(ReplayVerifyTest, AHeaderWithoutAFieldThePlaybackNeedsIsRefusedNamingIt) {
  const Replay shipped = Shipped("title.orbixreplay");
  struct Case {
    const char* name;
    std::function<void(ReplayHeader&)> edit;
    const char* said;
  };
  const Case cases[] = {
      {"checks renamed", [](ReplayHeader& h) { Rename(h, "checks", "check"); },
       "no 'checks' field"},
      {"checks dropped", [](ReplayHeader& h) { Drop(h, "checks"); }, "no 'checks' field"},
      {"checks empty", [](ReplayHeader& h) { Set(h, "checks", ""); }, "damaged 'checks' field"},
      {"seed dropped", [](ReplayHeader& h) { Drop(h, "random seed"); }, "no 'random seed' field"},
      {"screen of no size", [](ReplayHeader& h) { Set(h, "screen", "0x800"); }, "damaged 'screen'"},
      {"pad dropped", [](ReplayHeader& h) { Drop(h, "pad"); }, "no 'pad' field"},
      {"layout cut", [](ReplayHeader& h) { Set(h, "key layout", "abc"); }, "damaged 'key layout'"},
      {"data set unnamed", [](ReplayHeader& h) { Drop(h, "levels"); }, "no 'levels' field"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const ReplayVerdict verdict = Verify(WithHeader(shipped, c.edit));
    EXPECT_EQ(verdict.outcome, ReplayVerdict::Outcome::kUnusable);
    EXPECT_NE(verdict.reason.find(c.said), std::string::npos) << verdict.reason;
    EXPECT_FALSE(verdict.engineStarted);
  }
}

// Checks whose fields this orbix knows under no name compare nothing: no "identical".
TEST_F(ReplayVerifyTest, ChecksOfFieldsNoLongerCheckedAreNoProofOfAnIdenticalGame) {
  const Replay renamed = WithHeader(Shipped("title.orbixreplay"),
                                    [](ReplayHeader& h) { Set(h, "checks", "old.a,old.b"); });
  const ReplayVerdict verdict = Verify(renamed);
  EXPECT_EQ(verdict.outcome, ReplayVerdict::Outcome::kUnusable);
  EXPECT_EQ(verdict.checks, 0u);
  EXPECT_NE(verdict.reason.find("none of the replay's 4 checks"), std::string::npos)
      << verdict.reason;
}

TEST_F(ReplayVerifyTest, AReplayWithoutChecksIsRefused) {
  const Replay shipped = Shipped("title.orbixreplay");
  ReplayEncoder encoder;
  std::string bytes = ReplayEncoder::Header(shipped.header);
  ReplayReader reader(shipped);
  for (auto item = reader.Next(); item != ReplayReader::Item::kEnd; item = reader.Next()) {
    if (item == ReplayReader::Item::kPoll) bytes += encoder.Poll(reader.poll());
    if (item == ReplayReader::Item::kPassEnd)
      bytes += ReplayEncoder::PassEnd(reader.closeRequested());
  }
  Replay unchecked;
  std::string error;
  ASSERT_TRUE(ParseReplay(std::span(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size()),
                          unchecked, error));
  ASSERT_EQ(unchecked.passCount, shipped.passCount);
  ASSERT_EQ(unchecked.checkCount, 0u);
  const ReplayVerdict verdict = Verify(unchecked);
  EXPECT_EQ(verdict.outcome, ReplayVerdict::Outcome::kUnusable);
  EXPECT_NE(verdict.reason.find("no check of the world"), std::string::npos) << verdict.reason;
}

// The random generator's digest is the last value of every check, so the body's last byte.
TEST_F(ReplayVerifyTest, AnAlteredRecordedStateDivergesAtItsPassNamingTheField) {
  Replay replay = Shipped("title.orbixreplay");
  replay.body.back() ^= 0x01;
  const ReplayVerdict verdict = Verify(replay);
  EXPECT_EQ(verdict.outcome, ReplayVerdict::Outcome::kDiverged);
  EXPECT_EQ(verdict.pass, 227u);
  EXPECT_NE(verdict.reason.find("random generator"), std::string::npos) << verdict.reason;
  EXPECT_NE(verdict.reason.find("the same at pass 167"), std::string::npos) << verdict.reason;
}

// Refused for another data set before start-up writes a byte: the credits file is not made.
TEST_F(ReplayVerifyTest, AReplayOfAnotherDataSetIsRefusedBeforeAnythingIsWritten) {
  fs::remove("COPYRIGHT.txt");
  {
    std::ofstream level("LEVELS/LEVEL0.dll", std::ios::binary | std::ios::trunc);
    level << "TILE\r\n6\r\n10\r\n10\r\n5\r\n5\r\n0\r\nENGINETILEINFOEND\r\n";
  }
  const ReplayVerdict verdict = Verify(Shipped("title.orbixreplay"));
  EXPECT_EQ(verdict.outcome, ReplayVerdict::Outcome::kUnusable);
  EXPECT_NE(verdict.reason.find("another data set: its levels differ"), std::string::npos)
      << verdict.reason;
  EXPECT_FALSE(fs::exists("COPYRIGHT.txt"));
}

// A game recorded here plays back on a copy whose files the engine reads the same way:
// other line ends, other ignored lines of the keyed records. A value that differs is
// refused by the file's name.
TEST_F(ReplayVerifyTest, AGameRecordedHerePlaysBackWhereOnlyTheBytesDiffer) {
  const std::string path = scratch_.Path() + "game.orbixreplay";
  {
    ReplayWriter writer;
    ASSERT_TRUE(writer.Create(path));
    ASSERT_FALSE(RunUntilProgramEnd([&] {
                   BeginRecording(writer, 4711, {"test", ""});
                   for (int pass = 0; pass < 120; ++pass) ASSERT_TRUE(RecordPass(writer));
                 }).ended);
    RecordInputTo(nullptr);
    ASSERT_TRUE(writer.Close()) << writer.error();
  }
  CloseAllWindows();
  CloseDisplay();
  ResetInputForTests();
  for (const auto& entry : fs::recursive_directory_iterator(scratch_.Path())) {
    const std::string name = entry.path().filename().string();
    if (!entry.is_regular_file() || !(name.ends_with(".txt") || name.ends_with(".dll"))) continue;
    std::ifstream in(entry.path(), std::ios::binary);
    std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    in.close();
    std::erase(text, '\r');
    if (name == "app.txt") {
      // The braces are the ignored lines of the records.
      std::replace(text.begin(), text.end(), '{', '(');
      std::replace(text.begin(), text.end(), '}', ')');
    }
    std::ofstream(entry.path(), std::ios::binary | std::ios::trunc) << text;
  }
  Replay replay;
  std::string error;
  ASSERT_TRUE(ReadReplayFile(path, replay, error)) << error;
  EXPECT_EQ(replay.checkCount, 2u);
  const ReplayVerdict verdict = Verify(replay);
  EXPECT_EQ(verdict.outcome, ReplayVerdict::Outcome::kIdentical) << verdict.reason;
  EXPECT_EQ(verdict.checks, 2u);
}

}  // namespace
