#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <thread>

#include "runtime/input/replay_format.h"
#include "runtime/platform/system_file.h"
#include "support/test_system.h"

namespace {

std::filesystem::path TempFile(const char* name) {
  return std::filesystem::temp_directory_path() /
         (std::string("orbix-replay-test-") + std::to_string(ProcessNumber()) + "-" + name);
}

std::vector<uint8_t> ReplayFileBytes(const std::filesystem::path& path) {
  std::ifstream file(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
}

InputPoll Keys(std::initializer_list<int> down) {
  InputPoll poll;
  poll.device = InputPoll::Device::kKeys;
  for (int code : down) poll.keys.keys[code] = 0x80;
  return poll;
}

InputPoll Pointer(int ok, int x, int y, int moveX, int moveY, int wheel, int buttons) {
  InputPoll poll;
  poll.device = InputPoll::Device::kPointer;
  poll.pointer = {ok, x, y, moveX, moveY, wheel, buttons};
  return poll;
}

InputPoll Pad(int ok, int dx, int dy, uint32_t buttons) {
  InputPoll poll;
  poll.device = InputPoll::Device::kPad;
  poll.pad = {ok, dx, dy, buttons};
  return poll;
}

InputPoll TypedText(const std::string& text) {
  InputPoll poll;
  poll.device = InputPoll::Device::kTyped;
  poll.typed = text;
  return poll;
}

// The fields of the poll's own device.
void ExpectSamePoll(const InputPoll& a, const InputPoll& b) {
  ASSERT_EQ(a.device, b.device);
  switch (a.device) {
    case InputPoll::Device::kKeys: EXPECT_EQ(a.keys.keys, b.keys.keys); break;
    case InputPoll::Device::kPointer:
      EXPECT_EQ(a.pointer.ok, b.pointer.ok);
      EXPECT_EQ(a.pointer.x, b.pointer.x);
      EXPECT_EQ(a.pointer.y, b.pointer.y);
      EXPECT_EQ(a.pointer.moveX, b.pointer.moveX);
      EXPECT_EQ(a.pointer.moveY, b.pointer.moveY);
      EXPECT_EQ(a.pointer.wheel, b.pointer.wheel);
      EXPECT_EQ(a.pointer.buttons, b.pointer.buttons);
      break;
    case InputPoll::Device::kPad:
      EXPECT_EQ(a.pad.ok, b.pad.ok);
      EXPECT_EQ(a.pad.directionX, b.pad.directionX);
      EXPECT_EQ(a.pad.directionY, b.pad.directionY);
      EXPECT_EQ(a.pad.buttons, b.pad.buttons);
      break;
    case InputPoll::Device::kTyped: EXPECT_EQ(a.typed, b.typed); break;
  }
}

struct RecordedPass {
  std::vector<InputPoll> polls;
  bool closeRequested = false;
};

// The replay's body decoded whole, as playing it reads it.
struct Decoded {
  std::vector<RecordedPass> passes;
  std::vector<ReplayCheck> checks;
};

Decoded Decode(const Replay& replay) {
  Decoded decoded;
  ReplayReader reader(replay);
  RecordedPass pass;
  for (auto item = reader.Next(); item != ReplayReader::Item::kEnd; item = reader.Next()) {
    if (item == ReplayReader::Item::kPoll) pass.polls.push_back(reader.poll());
    if (item == ReplayReader::Item::kCheck) decoded.checks.push_back(reader.check());
    if (item == ReplayReader::Item::kPassEnd) {
      pass.closeRequested = reader.closeRequested();
      decoded.passes.push_back(std::move(pass));
      pass = RecordedPass{};
    }
  }
  EXPECT_TRUE(pass.polls.empty()) << "a pass without its end";
  EXPECT_EQ(decoded.passes.size(), replay.passCount);
  EXPECT_EQ(decoded.checks.size(), replay.checkCount);
  return decoded;
}

// Four passes that change every kind of value back and forth, extremes included, with
// checks after the second and the last.
struct Recorded {
  std::vector<RecordedPass> passes;
  std::vector<ReplayCheck> checks;
  std::vector<uint8_t> bytes;
  std::vector<size_t> passEnds;  // the file's size once each pass was ended
};

Recorded WriteSample() {
  Recorded r;
  r.passes = {
      {{Keys({57}), Pointer(1, 320, 240, 0, 0, 0, 0), Pad(1, 0, 0, 0)}, false},
      {{Keys({57, 200}), Pointer(1, 0, 479, -2147483647 - 1, 2147483647, -3, 5),
        Pad(1, -1, 1, 0x80000201u), TypedText("a1/")},
       false},
      {{Keys({}), Pointer(0, 0, 479, 0, 0, 0, 0), Pad(0, 0, 0, 0)}, false},
      {{Keys({1}), Keys({1, 255}), TypedText("")}, true},
  };
  r.checks = {{2, {0, 1, 0xFFFFFFFFFFFFFFFFull}}, {4, {7, 8, 9}}};
  const auto path = TempFile("sample");
  {
    ReplayWriter writer;
    EXPECT_TRUE(writer.Open(path.string(), {{"screen", "640x480"}, {"empty", ""}}));
    for (size_t i = 0; i < r.passes.size(); ++i) {
      for (const InputPoll& poll : r.passes[i].polls) writer.AddPoll(poll);
      writer.EndPass(r.passes[i].closeRequested);
      r.passEnds.push_back(std::filesystem::file_size(path));
      for (const ReplayCheck& check : r.checks)
        if (check.pass == i + 1) writer.AddCheck(check);
    }
  }
  r.bytes = ReplayFileBytes(path);
  std::filesystem::remove(path);
  return r;
}

TEST(ReplayFormat, WhatIsWrittenReadsBackPollForPoll) {
  const Recorded r = WriteSample();
  Replay replay;
  std::string error;
  ASSERT_TRUE(ParseReplay(r.bytes, replay, error)) << error;
  EXPECT_EQ(replay.tail, "");
  EXPECT_EQ(HeaderField(replay.header, "screen"), "640x480");
  EXPECT_EQ(HeaderField(replay.header, "empty"), "");
  EXPECT_TRUE(HasHeaderField(replay.header, "empty"));
  EXPECT_EQ(HeaderField(replay.header, "absent"), "");
  EXPECT_FALSE(HasHeaderField(replay.header, "absent"));
  const Decoded decoded = Decode(replay);
  ASSERT_EQ(decoded.passes.size(), r.passes.size());
  for (size_t i = 0; i < r.passes.size(); ++i) {
    SCOPED_TRACE("pass " + std::to_string(i + 1));
    EXPECT_EQ(decoded.passes[i].closeRequested, r.passes[i].closeRequested);
    ASSERT_EQ(decoded.passes[i].polls.size(), r.passes[i].polls.size());
    for (size_t j = 0; j < r.passes[i].polls.size(); ++j)
      ExpectSamePoll(decoded.passes[i].polls[j], r.passes[i].polls[j]);
  }
  ASSERT_EQ(decoded.checks.size(), 2u);
  EXPECT_EQ(decoded.checks[0].pass, 2u);
  EXPECT_EQ(decoded.checks[0].values, r.checks[0].values);
  EXPECT_EQ(decoded.checks[1].values, r.checks[1].values);
}

// A crash can stop the writer after any byte: the reader keeps every pass that was ended
// before the cut, each exactly as written, and never one more.
TEST(ReplayFormat, AFileCutAtAnyByteKeepsThePassesBeforeTheCut) {
  const Recorded r = WriteSample();
  Replay wholeReplay;
  std::string error;
  ASSERT_TRUE(ParseReplay(r.bytes, wholeReplay, error));
  const Decoded whole = Decode(wholeReplay);
  size_t headerEnd = 0;
  for (size_t cut = 0; cut <= r.bytes.size(); ++cut) {
    Replay replay;
    const bool ok = ParseReplay(std::span(r.bytes.data(), cut), replay, error);
    if (!ok) {
      EXPECT_EQ(headerEnd, 0u) << "a cut after the header at byte " << cut << " was refused";
      continue;
    }
    if (headerEnd == 0) headerEnd = cut;
    const size_t ended = std::count_if(r.passEnds.begin(), r.passEnds.end(),
                                       [cut](size_t end) { return end <= cut; });
    const Decoded decoded = Decode(replay);
    ASSERT_EQ(decoded.passes.size(), ended) << "cut at byte " << cut;
    for (size_t i = 0; i < decoded.passes.size(); ++i)
      ASSERT_EQ(decoded.passes[i].polls.size(), whole.passes[i].polls.size()) << "cut " << cut;
  }
  EXPECT_GT(headerEnd, 0u);
  // Cut one byte short, the last pass is lost and nothing else.
  Replay shortByOne;
  ASSERT_TRUE(ParseReplay(std::span(r.bytes.data(), r.bytes.size() - 1), shortByOne, error));
  EXPECT_EQ(shortByOne.passCount, whole.passes.size());  // the last check was cut
  EXPECT_EQ(shortByOne.checkCount, 1u);
  EXPECT_NE(shortByOne.tail, "");
}

TEST(ReplayFormat, BytesThatAreNoPlayableReplayAreRefusedWithAReason) {
  struct Case {
    const char* name;
    std::string bytes;
    const char* reason;
  };
  const Case cases[] = {
      {"empty", "", "not a replay file"},
      {"another file", "P3\n1 1\n", "not a replay file"},
      {"magic only", "ORBIX REPLAY\n", "damaged"},
      {"newer format", std::string("ORBIX REPLAY\n\x02\x00", 15), "newer"},
      {"version zero", std::string("ORBIX REPLAY\n\x00\x00", 15), "damaged"},
      {"field longer than the file", std::string("ORBIX REPLAY\n\x01\x01\x7f", 16), "damaged"},
      {"a field named twice",
       ReplayEncoder::Header({{"screen", "640x480"}, {"random seed", "1"}, {"screen", "1x1"}}),
       "names the field 'screen' twice"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Replay replay;
    std::string error;
    EXPECT_FALSE(
        ParseReplay(std::span(reinterpret_cast<const uint8_t*>(c.bytes.data()), c.bytes.size()),
                    replay, error));
    EXPECT_NE(error.find(c.reason), std::string::npos) << error;
  }
}

TEST(ReplayFormat, GarbageAfterWholePassesEndsTheReplayThere) {
  const Recorded r = WriteSample();
  std::vector<uint8_t> bytes = r.bytes;
  bytes.insert(bytes.end(), {'Z', 1, 2, 3});
  Replay replay;
  std::string error;
  ASSERT_TRUE(ParseReplay(bytes, replay, error));
  EXPECT_EQ(replay.passCount, r.passes.size());
  EXPECT_EQ(Decode(replay).passes.size(), r.passes.size());
  EXPECT_NE(replay.tail.find("damaged"), std::string::npos) << replay.tail;
}

TEST(ReplayFormat, APassWithoutChangesTakesAFewBytes) {
  const auto path = TempFile("quiet");
  {
    ReplayWriter writer;
    ASSERT_TRUE(writer.Open(path.string(), {}));
    for (int i = 0; i < 1000; ++i) {
      writer.AddPoll(Keys({205}));
      writer.AddPoll(Pointer(1, 10, 10, 0, 0, 0, 1));
      writer.EndPass(false);
    }
  }
  const auto size = std::filesystem::file_size(path);
  std::filesystem::remove(path);
  EXPECT_LT(size, 1000u * 8);
}

// What the engine asks for is decoded as it plays: a replay in memory takes no more than its
// file, however many empty polls the file holds.
TEST(ReplayFormat, AReplayInMemoryIsNoLargerThanItsFile) {
  const auto path = TempFile("long");
  constexpr int kPasses = 100000;
  {
    ReplayWriter writer;
    ASSERT_TRUE(writer.Open(path.string(), {{"screen", "640x480"}}));
    for (int i = 0; i < kPasses; ++i) {
      writer.AddPoll(Keys({}));
      writer.AddPoll(Pointer(1, 10, 10, 0, 0, 0, 0));
      writer.EndPass(false);
    }
    EXPECT_TRUE(writer.Close());
  }
  const auto size = std::filesystem::file_size(path);
  Replay replay;
  std::string error;
  ASSERT_TRUE(ReadReplayFile(path.string(), replay, error)) << error;
  std::filesystem::remove(path);
  EXPECT_EQ(replay.passCount, static_cast<size_t>(kPasses));
  EXPECT_LE(replay.body.capacity(), size);
}

// Only a regular file is read, and none is waited on: a FIFO nobody writes to, a device
// that never ends, a directory, a file past the limit are all refused at once, by name.
TEST(ReplayFormat, AnythingButABoundedRegularFileIsRefusedByName) {
  const auto directory = TempFile("special");
  std::filesystem::create_directories(directory);
  const std::string fifo = (directory / "fifo").string();
  ASSERT_TRUE(MakeFifo(fifo.c_str()));
  const std::string huge = (directory / "huge.orbixreplay").string();
  { std::ofstream make(huge); }
  std::filesystem::resize_file(huge, kLongestReplayFile + 1);  // sparse: takes no disk
  const std::string text = (directory / "README.md").string();
  {
    std::ofstream make(text);
    make << "# not a replay\n";
  }
  struct Case {
    std::string path;
    std::string said;
  };
  const Case cases[] = {
      {directory.string(), "it is a folder"},
      {fifo, "is not a regular file"},
      {"/dev/zero", "is not a regular file"},
      {(directory / "none").string(), "cannot open the replay"},
      {huge, "larger than 256 MiB"},
      {text, "is not a replay file"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.path);
    Replay replay;
    std::string error;
    EXPECT_FALSE(ReadReplayFile(c.path, replay, error));
    EXPECT_NE(error.find(c.said), std::string::npos) << error;
    EXPECT_NE(error.find(c.path), std::string::npos) << error;
    EXPECT_TRUE(replay.body.empty());
  }
  std::filesystem::remove_all(directory);
}

// A write the file refuses stops the recording for good and says why; nothing is written
// after it, and the passes that reached the file are counted.
TEST(ReplayFormat, AWriteTheFileRefusesStopsTheRecordingWithTheReason) {
  ReplayWriter writer;
  ASSERT_TRUE(writer.Create("/dev/full"));
  writer.AddPoll(Keys({57}));
  writer.Begin({{"screen", "640x480"}});
  EXPECT_TRUE(writer.Failed());
  EXPECT_NE(writer.error().find("No space left"), std::string::npos) << writer.error();
  writer.AddPoll(Keys({}));
  writer.EndPass(false);
  writer.EndPass(false);
  EXPECT_EQ(writer.passes(), 2u);
  EXPECT_EQ(writer.passesWritten(), 0u);
  EXPECT_FALSE(writer.Close());

  ReplayWriter missing;
  EXPECT_FALSE(missing.Create(TempFile("no-such-dir/x").string()));
  EXPECT_NE(missing.error().find("No such file"), std::string::npos) << missing.error();
}

// Fed beside the game, a regular file is written on a thread of its own: the
// bytes are those written at once, and a write the file refuses still stops the recording
// with the reason and the passes the file took whole.
TEST(ReplayFormat, AFileWrittenBesideTheGameHoldsTheSameBytes) {
  const Recorded r = WriteSample();
  for (const bool full : {false, true}) {
    SCOPED_TRACE(full ? "a disk full after the second pass" : "a disk that takes it all");
    const auto path = TempFile("beside");
    ReplayWriter writer;
    ASSERT_TRUE(writer.Create(path.string()));
    writer.FeedBesideTheGame();
    writer.Begin({{"screen", "640x480"}, {"empty", ""}});
    if (full && !LimitFileSize(r.passEnds[1])) {
      writer.Close();
      continue;
    }
    for (size_t i = 0; i < r.passes.size(); ++i) {
      for (const InputPoll& poll : r.passes[i].polls) writer.AddPoll(poll);
      writer.EndPass(r.passes[i].closeRequested);
      for (const ReplayCheck& check : r.checks)
        if (check.pass == i + 1) writer.AddCheck(check);
    }
    const bool closed = writer.Close();
    if (full) LiftFileSizeLimit();
    EXPECT_EQ(closed, !full) << writer.error();
    if (!full) {
      EXPECT_EQ(ReplayFileBytes(path), r.bytes);
      EXPECT_EQ(writer.passesWritten(), r.passes.size());
    } else {
      EXPECT_NE(writer.error(), "");
      EXPECT_EQ(writer.passesWritten(), 2u);
      EXPECT_EQ(std::filesystem::file_size(path), r.passEnds[1]);
    }
    std::filesystem::remove(path);
  }
}

// A pipe whose reader holds it open and reads nothing never makes the writer wait: what it
// does not take is held back up to a bound, past which the recording stops with the reason;
// at the close, a reader that reads gets the rest, one that stopped is waited for briefly.
TEST(ReplayFormat, APipeWhoseReaderStoppedNeverMakesTheWriterWait) {
  const std::string fifo = TempFile("stalled.fifo").string();
  std::filesystem::remove(fifo);
  ASSERT_TRUE(MakeFifo(fifo));
  InputPoll typed;
  typed.device = InputPoll::Device::kTyped;
  typed.typed = std::string(4000, 'x');
  struct Case {
    const char* name;
    size_t passes;
    bool readAtClose;
    bool closes;
    const char* said;
  };
  const Case cases[] = {
      {"past the bound", (ReplayWriter::kMostHeldBack >> 12) + 100, false, false,
       "(8 MiB held back)"},
      {"read at the close", 100, true, true, ""},
      {"stalled at the close", 100, false, false, "the last passes were not handed over"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    SystemFile reader = SystemFile::OpenToRead(fifo);
    ASSERT_TRUE(reader.IsOpen());
    ReplayWriter writer;
    ASSERT_TRUE(writer.Open(fifo, {{"screen", "640x480"}}));
    for (size_t i = 0; i < c.passes; ++i) {
      writer.AddPoll(typed);
      writer.EndPass(false);
    }
    EXPECT_EQ(writer.passes(), c.passes);
    EXPECT_LT(writer.passesWritten(), c.passes);
    if (!c.readAtClose) {
      EXPECT_EQ(writer.Close(), c.closes);
      EXPECT_NE(writer.error().find(c.said), std::string::npos) << writer.error();
      continue;
    }
    // A reader that reads again while the writer closes: the close hands it everything.
    std::vector<uint8_t> got;
    std::thread drain([&reader, &got] {
      std::vector<char> chunk(1 << 16);
      for (int idle = 0; idle < 200;) {
        const long long n = reader.Read(chunk.data(), chunk.size());
        if (n > 0) {
          got.insert(got.end(), chunk.begin(), chunk.begin() + n);
          idle = 0;
        } else if (n == 0) {
          break;
        } else {
          ++idle;
          std::this_thread::sleep_for(std::chrono::milliseconds(5));
        }
      }
    });
    EXPECT_TRUE(writer.Close()) << writer.error();
    drain.join();
    Replay replay;
    std::string error;
    ASSERT_TRUE(ParseReplay(got, replay, error)) << error;
    EXPECT_EQ(replay.passCount, c.passes);
  }
  std::filesystem::remove(fifo);
}

}  // namespace
