#include "runtime/base/write_confinement.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <thread>

#include "runtime/base/file_backup.h"
#include "runtime/base/scratch_directory.h"
#include "runtime/base/text_file.h"
#include "support/test_system.h"

namespace {

// A data directory "data" beside a directory "outside" that must never change.
class WriteConfinementTest : public ::testing::Test {
 protected:
  void SetUp() override {
    InitFileTable();
    scratch.Put("data/kept.txt", "kept");
    scratch.Put("data/sub/inner.txt", "inner");
    scratch.Put("outside/victim.txt", "victim");
    data = scratch.Path() + "data/";
    ConfineWritesTo(data);
  }
  void TearDown() override {
    CloseAllFiles();
    ConfineWritesTo("");
  }

  void Link(const std::string& target, const std::string& name) {
    ASSERT_TRUE(MakeLink(target.c_str(), (data + name).c_str())) << name;
  }

  // Writes one line to the name; true when the write took its place.
  bool Write(const std::string& name) {
    if (!CreateTextFile(0, name)) return false;
    WriteTextLine(0, "written");
    return CloseTextFile(0) == 1;
  }

  size_t OutsideEntries() const {
    size_t count = 0;
    for ([[maybe_unused]] const auto& e :
         std::filesystem::recursive_directory_iterator(scratch.Path() + "outside")) {
      ++count;
    }
    return count;
  }

  ScratchDirectory scratch;
  std::string data;
};

TEST_F(WriteConfinementTest, WritesLeadingOutsideAreRefusedWithOneLine) {
  Link(scratch.Path() + "outside/victim.txt", "COPYRIGHT.txt");
  Link("../outside/victim.txt", "relative.txt");
  Link(scratch.Path() + "outside/none.txt", "dangling.txt");
  Link(scratch.Path() + "outside", "DEV");
  Link("../outside", "DEVREL");
  ASSERT_TRUE(MakeFifo((data + "pipe.txt").c_str()));
  const struct {
    const char* name;
    std::string path;
    const char* reason;
  } cases[] = {
      {"absolute link at the file", data + "COPYRIGHT.txt", "link that leads outside"},
      {"relative link at the file", data + "relative.txt", "link that leads outside"},
      {"link that leads nowhere", data + "dangling.txt", "leads nowhere"},
      {"folder link, absolute", data + "DEV/FDEVWORLD.dll", "folder lies outside"},
      {"folder link, relative", data + "DEVREL/FDEVWORLD.dll", "folder lies outside"},
      {"dot-dot path", data + "sub/../../outside/made.txt", "folder lies outside"},
      {"dot-dot in the Windows way", data + "..\\outside\\types\\ROCK.dll", "folder lies outside"},
      {"absolute path elsewhere", scratch.Path() + "outside/victim.txt", "folder lies outside"},
      {"FIFO in place of the file", data + "pipe.txt", "not a regular file"},
  };
  for (const auto& c : cases) {
    testing::internal::CaptureStderr();
    EXPECT_FALSE(Write(c.path)) << c.name;
    const std::string said = testing::internal::GetCapturedStderr();
    EXPECT_NE(said.find("orbix: not writing "), std::string::npos) << c.name << ": " << said;
    EXPECT_NE(said.find(c.reason), std::string::npos) << c.name << ": " << said;
    EXPECT_EQ(std::count(said.begin(), said.end(), '\n'), 1) << c.name << ": " << said;
  }
  EXPECT_EQ(scratch.Take("outside/victim.txt"), "victim");
  EXPECT_EQ(OutsideEntries(), 1u) << "nothing made outside";
  EXPECT_TRUE(std::filesystem::is_symlink(data + "COPYRIGHT.txt"));
}

// Inside, writing goes on as before; a link at the file that stays inside is replaced by
// the new file, never followed.
TEST_F(WriteConfinementTest, WritesInsideGoOn) {
  Link(data + "kept.txt", "alias.txt");
  Link("sub", "SUBLINK");
  EXPECT_TRUE(Write(data + "new.txt"));
  EXPECT_TRUE(Write(data + "sub/inner.txt"));
  EXPECT_TRUE(Write(data + "SUBLINK/viafolder.txt"));
  EXPECT_TRUE(Write(data + "alias.txt"));
  EXPECT_EQ(scratch.Take("data/new.txt"), "written\r\n");
  EXPECT_EQ(scratch.Take("data/sub/inner.txt"), "written\r\n");
  EXPECT_EQ(scratch.Take("data/sub/viafolder.txt"), "written\r\n");
  EXPECT_EQ(scratch.Take("data/alias.txt"), "written\r\n");
  EXPECT_FALSE(std::filesystem::is_symlink(data + "alias.txt"));
  EXPECT_EQ(scratch.Take("data/kept.txt"), "kept");
}

// A relative root is taken at the moment it is set, as the program sets it.
TEST_F(WriteConfinementTest, RelativeNamesCountFromTheDirectoryConfinedTo) {
  WorkingDirectoryChange inside(data);
  ConfineWritesTo(".");
  EXPECT_TRUE(Write("fresh.txt"));
  EXPECT_FALSE(Write("../outside/fresh.txt"));
  EXPECT_EQ(scratch.Take("data/fresh.txt"), "written\r\n");
  EXPECT_EQ(OutsideEntries(), 1u);
}

TEST_F(WriteConfinementTest, BackupsAreConfinedToo) {
  Link(scratch.Path() + "outside/victim.txt", "kept.txt.bak");
  EXPECT_EQ(KeepBackupCopy(data + "kept.txt"), 0);
  EXPECT_EQ(scratch.Take("outside/victim.txt"), "victim");
  // Reading is not confined: a file outside may still be the source of a backup inside.
  EXPECT_EQ(KeepBackupCopy(data + "../outside/victim.txt"), 0) << "its backup would lie outside";
  Link(scratch.Path() + "outside/victim.txt", "shared.txt");
  EXPECT_EQ(KeepBackupCopy(data + "shared.txt"), 1);
  EXPECT_EQ(scratch.Take("data/shared.txt.bak"), "victim");
  EXPECT_EQ(OutsideEntries(), 1u);
}

// The checker asks the same question without a word on standard error.
TEST_F(WriteConfinementTest, RefusalIsTheSameQuestionForTheChecker) {
  Link(scratch.Path() + "outside", "DEV");
  testing::internal::CaptureStderr();
  EXPECT_NE(WriteRefusal(WriteConfinementRoot(), data + "DEV/x.dll"), "");
  EXPECT_EQ(WriteRefusal(WriteConfinementRoot(), data + "sub/x.dll"), "");
  EXPECT_EQ(WriteRefusal("", scratch.Path() + "outside/x.dll"), "") << "no root, no confinement";
  EXPECT_EQ(testing::internal::GetCapturedStderr(), "");
}

// A writer on another thread confined to a folder of its own (the editor's work kept in the
// player's folder) changes nothing for the main thread's writes, nor they for it.
TEST_F(WriteConfinementTest, AThreadsOwnConfinementIsItsAlone) {
  const std::string outside = scratch.Path() + "outside/";
  std::string theirs;
  bool theyWroteOutside = false, theyWroteData = false;
  std::thread writer([&] {
    const ThreadWriteConfinement confined(outside);
    theirs = WriteConfinementRoot();
    std::string why;
    testing::internal::CaptureStderr();
    theyWroteOutside = WriteWholeTextFile(outside + "kept.txt", "kept\r\n", why);
    theyWroteData = WriteWholeTextFile(data + "theirs.txt", "theirs\r\n", why);
    testing::internal::GetCapturedStderr();
  });
  writer.join();
  // As paths: Windows writes the root with "/" and the library with "\\".
  EXPECT_TRUE(std::filesystem::path(theirs) == std::filesystem::canonical(outside)) << theirs;
  EXPECT_TRUE(theyWroteOutside);
  EXPECT_FALSE(theyWroteData) << "the thread wrote where only the program's root allows";
  EXPECT_TRUE(std::filesystem::path(WriteConfinementRoot()) == std::filesystem::canonical(data))
      << WriteConfinementRoot();
  testing::internal::CaptureStderr();
  EXPECT_FALSE(Write(outside + "mine.txt"));
  testing::internal::GetCapturedStderr();
  EXPECT_TRUE(Write(data + "mine.txt"));
}

}  // namespace
