// The background writer: writes in the order asked, what follows them on the main loop's
// thread only when it takes the outcomes, and an end that never waits on a write that hangs.
#include "runtime/base/background_writes.h"

#include <gtest/gtest.h>

#include <chrono>
#include <condition_variable>
#include <mutex>
#include <new>
#include <string>
#include <vector>

#include "runtime/base/scratch_directory.h"
#include "runtime/base/text_file.h"

namespace {

// A disk that does not answer until the test lets it.
class HangingDisk {
 public:
  WriteJob Write(const std::string& name) {
    return [this, name] {
      std::unique_lock<std::mutex> hold(lock_);
      answers_.wait(hold, [this] { return answering_; });
      written_.push_back(name);
      return WriteOutcome{true, ""};
    };
  }
  void Answer() {
    std::lock_guard<std::mutex> hold(lock_);
    answering_ = true;
    answers_.notify_all();
  }
  std::vector<std::string> Written() {
    std::lock_guard<std::mutex> hold(lock_);
    return written_;
  }

 private:
  std::mutex lock_;
  std::condition_variable answers_;
  bool answering_ = false;
  std::vector<std::string> written_;
};

class BackgroundWritesTest : public testing::Test {
 protected:
  void SetUp() override { StartBackgroundWriter(); }
  void TearDown() override {
    disk.Answer();
    EXPECT_TRUE(StopBackgroundWriter(60000));
  }
  WriteFollowUp Follow(const std::string& name) {
    return [this, name](const WriteOutcome& outcome) {
      followed.push_back(name + (outcome.written ? "" : ": " + outcome.why));
    };
  }

  HangingDisk disk;
  std::vector<std::string> followed;
};

TEST_F(BackgroundWritesTest, WritesLandInTheOrderAskedAndAreFollowedOnlyWhenTaken) {
  ASSERT_TRUE(BackgroundWriterRunning());
  for (const char* name : {"first", "second", "third"}) QueueWrite(disk.Write(name), Follow(name));
  EXPECT_TRUE(WritesPending());
  EXPECT_FALSE(FinishWrites(20)) << "the disk has not answered";
  TakeWriteOutcomes();
  EXPECT_TRUE(followed.empty()) << "nothing is followed before it is written";

  disk.Answer();
  ASSERT_TRUE(FinishWrites(60000));
  EXPECT_EQ(disk.Written(), (std::vector<std::string>{"first", "second", "third"}));
  EXPECT_EQ(followed, (std::vector<std::string>{"first", "second", "third"}));
  EXPECT_FALSE(WritesPending());
}

// A write that runs out of memory or throws fails alone; the writer goes on with the next.
TEST_F(BackgroundWritesTest, AWriteThatThrowsFailsAloneWithTheReason) {
  QueueWrite([]() -> WriteOutcome { throw std::bad_alloc(); }, Follow("throws"));
  QueueWrite(disk.Write("next"), Follow("next"));
  disk.Answer();
  ASSERT_TRUE(FinishWrites(60000));
  EXPECT_EQ(followed, (std::vector<std::string>{"throws: memory ran out", "next"}));
}

// The end writes what it must keep beside a queue that hangs, and gives up on a write of
// its own that hangs as well, instead of waiting with it.
TEST_F(BackgroundWritesTest, AWriteBesideGoesOnWhileTheQueueHangs) {
  ScratchDirectory dir;
  QueueWrite(disk.Write("stuck"), Follow("stuck"));
  WriteBeside beside([&dir] {
    WriteOutcome outcome;
    outcome.written = WriteWholeTextFile(dir.Path() + "kept.txt", "kept\r\n", outcome.why);
    return outcome;
  });
  ASSERT_TRUE(beside.EndedBy(std::chrono::steady_clock::now() + std::chrono::seconds(60)));
  EXPECT_TRUE(beside.Outcome().written) << beside.Outcome().why;
  EXPECT_EQ(dir.Take("kept.txt"), "kept\r\n");

  WriteBeside hanging(disk.Write("beside"));
  EXPECT_FALSE(hanging.EndedBy(std::chrono::steady_clock::now() + std::chrono::milliseconds(20)));
  EXPECT_FALSE(hanging.Outcome().written);
  EXPECT_FALSE(hanging.Outcome().why.empty());
  disk.Answer();
  ASSERT_TRUE(hanging.EndedBy(std::chrono::steady_clock::now() + std::chrono::seconds(60)));
  EXPECT_TRUE(hanging.Outcome().written);
}

// A recording keeps the writes the game acts on in step with its passes: they run, and are
// followed, where they are asked for, even behind a queue that hangs; out of step they queue.
TEST_F(BackgroundWritesTest, AWriteInStepRunsAtOnceOnlyWhileThePassesMustRepeat) {
  QueueWrite(disk.Write("settings"), Follow("settings"));
  KeepWritesInStep(true);
  QueueWriteInStep([] { return WriteOutcome{false, "the disk is full"}; }, Follow("save"));
  EXPECT_EQ(followed, (std::vector<std::string>{"save: the disk is full"}));
  KeepWritesInStep(false);
  QueueWriteInStep(disk.Write("later save"), Follow("later save"));
  EXPECT_EQ(followed.size(), 1u) << "out of step, the write waits its turn";
  disk.Answer();
  ASSERT_TRUE(FinishWrites(60000));
  EXPECT_EQ(disk.Written(), (std::vector<std::string>{"settings", "later save"}));
  EXPECT_EQ(followed,
            (std::vector<std::string>{"save: the disk is full", "settings", "later save"}));
}

// Without the thread (the command-line tools, a page without threads) a write and what
// follows it happen where they are asked for.
TEST(BackgroundWritesAtOnce, WithoutTheThreadAWriteAndItsFollowUpRunAtOnce) {
  ASSERT_FALSE(BackgroundWriterRunning());
  std::vector<std::string> steps;
  QueueWrite(
      [&steps] {
        steps.push_back("written");
        return WriteOutcome{false, "the disk is full"};
      },
      [&steps](const WriteOutcome& outcome) { steps.push_back("followed: " + outcome.why); });
  EXPECT_EQ(steps, (std::vector<std::string>{"written", "followed: the disk is full"}));
  EXPECT_FALSE(WritesPending());
  WriteBeside beside([&steps] {
    steps.push_back("beside");
    return WriteOutcome{true, ""};
  });
  EXPECT_TRUE(beside.Ended());
  EXPECT_EQ(steps.back(), "beside");
}

}  // namespace
