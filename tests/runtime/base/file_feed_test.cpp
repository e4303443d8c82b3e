// The file fed on a thread of its own: every piece lands in order, a disk that stalls costs
// at most the bound in memory and never holds up the caller, and a write that fails stops
// the feed with the reason.
#include "runtime/base/file_feed.h"

#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <thread>
#include <vector>

#include "runtime/base/scratch_directory.h"
#include "support/test_system.h"

namespace {

using FeedClock = std::chrono::steady_clock;

// Long enough for any machine, however busy, to write a few bytes.
FeedClock::time_point Patiently() { return FeedClock::now() + std::chrono::seconds(60); }

TEST(FileFeedTest, PiecesLandInOrderAndTheLastMarkIsTold) {
  ScratchDirectory scratch;
  const std::string path = scratch.Path() + "feed";
  FileFeed feed(SystemFile::OpenToWrite(path), 1 << 20);
  std::string expected;
  for (int piece = 1; piece <= 200; ++piece) {
    const std::string bytes(static_cast<size_t>(piece), static_cast<char>('a' + piece % 26));
    expected += bytes;
    ASSERT_TRUE(feed.Add(bytes, static_cast<uint64_t>(piece)));
  }
  EXPECT_TRUE(feed.Close(Patiently())) << feed.Why();
  EXPECT_EQ(feed.MarkWritten(), 200u);
  EXPECT_EQ(feed.Held(), 0u);
  EXPECT_EQ(scratch.Take("feed"), expected);
}

// A FIFO nobody reads is a disk that stopped answering: the first write hangs once the pipe is
// full, and everything after it waits in memory.
TEST(FileFeedTest, AStalledFileStopsTheFeedAtTheBoundWithoutHoldingUpTheCaller) {
  ScratchDirectory scratch;
  const std::string path = scratch.Path() + "fifo";
  if (!MakeFifo(path)) GTEST_SKIP() << "no FIFO on this system";
  SystemFile reader = SystemFile::OpenToRead(path);
  ASSERT_TRUE(reader.IsOpen());
  constexpr size_t kBound = 1 << 20;
  FileFeed feed(SystemFile::OpenToWrite(path), kBound);
  const std::string piece(64 * 1024, 'x');
  size_t added = 0;
  uint64_t mark = 0;
  while (feed.Add(piece, ++mark)) {
    added += piece.size();
    ASSERT_LT(added, 64u * kBound) << "the feed never stopped taking bytes";
  }
  EXPECT_TRUE(feed.Failed());
  EXPECT_NE(feed.Why().find("1 MiB held back"), std::string::npos) << feed.Why();
  // What waited is let go at once, not when the disk answers.
  EXPECT_EQ(feed.Held(), 0u);
  EXPECT_FALSE(feed.Add("more", ++mark));
  EXPECT_FALSE(feed.Close(FeedClock::now() + std::chrono::milliseconds(20)));

  // Once read, the file holds whole pieces only (none, should the thread not have begun),
  // and the thread closes it.
  std::string got;
  std::vector<char> chunk(1 << 16);
  for (;;) {
    const long long n = reader.Read(chunk.data(), chunk.size());
    if (n == 0) break;  // the thread closed its end
    if (n > 0) got.append(chunk.data(), static_cast<size_t>(n));
    if (n < 0) std::this_thread::sleep_for(std::chrono::milliseconds(5));
  }
  EXPECT_EQ(got.size() % piece.size(), 0u);
  EXPECT_LE(got.size(), added);
  EXPECT_EQ(got.find_first_not_of('x'), std::string::npos);
}

TEST(FileFeedTest, AWriteThatFailsStopsTheFeedWithTheReason) {
  ScratchDirectory scratch;
  const std::string path = scratch.Path() + "full";
  if (!LimitFileSize(100)) GTEST_SKIP() << "no file size limit on this system";
  FileFeed feed(SystemFile::OpenToWrite(path), 1 << 20);
  EXPECT_TRUE(feed.Add(std::string(60, 'a'), 1));
  EXPECT_TRUE(feed.Add(std::string(60, 'b'), 2));
  const bool closed = feed.Close(Patiently());
  LiftFileSizeLimit();
  EXPECT_FALSE(closed);
  EXPECT_TRUE(feed.Failed());
  EXPECT_FALSE(feed.Why().empty());
  EXPECT_EQ(feed.MarkWritten(), 1u);
  EXPECT_FALSE(feed.Add("more", 3));
}

}  // namespace
