#include "runtime/base/whole_file.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <filesystem>
#include <string>

#include "runtime/base/scratch_directory.h"
#include "runtime/base/text_file.h"
#include "runtime/base/unprivileged_user.h"
#include "support/test_system.h"

namespace {

namespace fs = std::filesystem;

mode_t ModeOf(const std::string& path) { return FileMode(path); }

// Every read that is refused says why in words, leaves nothing behind and never waits:
// a FIFO without a writer would block a plain open for good, /dev/zero never ends.
TEST(WholeFileTest, OnlyBoundedRegularFilesAreRead) {
  ScratchDirectory dir;
  dir.Put("small", "abc\r\ndef");
  dir.Put("empty", "");
  dir.Put("big", std::string(1025, 'x'));
  dir.MakeDirectory("folder");
  ASSERT_TRUE(MakeFifo((dir.Path() + "fifo").c_str()));
  ASSERT_TRUE(MakeLink("/dev/zero", dir.Path() + "zero"));
  ASSERT_TRUE(MakeLink("small", dir.Path() + "link"));
  struct Case {
    const char* name;
    const char* bytes;  // nullptr: refused
    const char* reason;
  };
  const Case cases[] = {
      {"small", "abc\r\ndef", ""},
      {"link", "abc\r\ndef", ""},
      {"empty", "", ""},
      {"big", nullptr, "it is larger than 1 KiB"},
      {"folder", nullptr, "it is a folder"},
      {"fifo", nullptr, "it is not a regular file"},
      {"zero", nullptr, "it is not a regular file"},
      {"missing", nullptr, "No such file or directory"},
  };
  for (const Case& c : cases) {
    std::string bytes = "stale", reason;
    const bool read = ReadWholeFile(dir.Path() + c.name, kKibibyte, bytes, reason);
    EXPECT_EQ(read, c.bytes != nullptr) << c.name;
    EXPECT_EQ(bytes, c.bytes ? c.bytes : "") << c.name;
    if (!read) {
      EXPECT_EQ(reason, c.reason) << c.name;
    }
  }
  // Only a file that is not there says so through errno, for callers to whom that is news.
  std::string bytes, reason;
  ReadWholeFile(dir.Path() + "missing", kKibibyte, bytes, reason);
  EXPECT_EQ(errno, ENOENT);
  ReadWholeFile(dir.Path() + "folder", kKibibyte, bytes, reason);
  EXPECT_EQ(errno, 0);
}

TEST(WholeFileTest, AReplacementTakesTheTargetsPlaceAndKeepsItsMode) {
  ScratchDirectory dir;
  std::string reason;
  ASSERT_TRUE(ReplaceFile(dir.Path() + "new", "first", LinkAtTarget::kReplace, reason)) << reason;
  EXPECT_EQ(dir.Take("new"), "first");

  dir.Put("private", "old");
  SetFileMode((dir.Path() + "private").c_str(), 0600);
  ASSERT_TRUE(ReplaceFile(dir.Path() + "private", "new", LinkAtTarget::kReplace, reason)) << reason;
  EXPECT_EQ(dir.Take("private"), "new");
  EXPECT_EQ(ModeOf(dir.Path() + "private"), 0600u);
  EXPECT_EQ(dir.EntryCount(), 2u) << "a temporary file was left behind";
}

// A link at the target is replaced by a plain file, unless following it was asked for:
// then the file it leads to (through a chain of relative links, even one not made yet)
// takes the bytes and the links stay as they were.
TEST(WholeFileTest, LinksAtTheTargetAreFollowedOnlyWhenAsked) {
  ScratchDirectory dir;
  dir.Put("dotfiles/real", "old");
  SetFileMode((dir.Path() + "dotfiles/real").c_str(), 0600);
  ASSERT_TRUE(MakeLink("dotfiles/middle", dir.Path() + "link"));
  ASSERT_TRUE(MakeLink("real", dir.Path() + "dotfiles/middle"));
  std::string reason;

  FileReplacement followed;
  ASSERT_TRUE(followed.Begin(dir.Path() + "link", LinkAtTarget::kFollow, reason)) << reason;
  EXPECT_EQ(followed.Target(), dir.Path() + "dotfiles/real");
  followed.Write("through");
  ASSERT_TRUE(followed.Commit(reason)) << reason;
  EXPECT_TRUE(fs::is_symlink(dir.Path() + "link"));
  EXPECT_TRUE(fs::is_symlink(dir.Path() + "dotfiles/middle"));
  EXPECT_EQ(dir.Take("dotfiles/real"), "through");
  EXPECT_EQ(ModeOf(dir.Path() + "dotfiles/real"), 0600u);

  ASSERT_TRUE(MakeLink("dotfiles/not-yet", dir.Path() + "dangling"));
  ASSERT_TRUE(ReplaceFile(dir.Path() + "dangling", "made", LinkAtTarget::kFollow, reason))
      << reason;
  EXPECT_EQ(dir.Take("dotfiles/not-yet"), "made");

  ASSERT_TRUE(ReplaceFile(dir.Path() + "link", "instead", LinkAtTarget::kReplace, reason))
      << reason;
  EXPECT_FALSE(fs::is_symlink(dir.Path() + "link"));
  EXPECT_EQ(dir.Take("link"), "instead");
  EXPECT_EQ(dir.Take("dotfiles/real"), "through");
}

// Whatever fails, the target keeps its old bytes and no temporary file stays.
TEST(WholeFileTest, AFailedReplacementLeavesTheTargetAsItWas) {
  ScratchDirectory dir;
  dir.MakeDirectory("folder/inside");
  std::string reason;
  EXPECT_FALSE(ReplaceFile(dir.Path() + "folder", "x", LinkAtTarget::kReplace, reason));
  EXPECT_EQ(reason, "Is a directory");
  EXPECT_TRUE(fs::is_directory(dir.Path() + "folder/inside"));

  dir.Put("kept", "old");
  {
    FileReplacement dropped;
    ASSERT_TRUE(dropped.Begin(dir.Path() + "kept", LinkAtTarget::kReplace, reason));
    dropped.Write("never");
  }
  EXPECT_EQ(dir.Take("kept"), "old");
  EXPECT_EQ(dir.EntryCount(), 2u);
}

// A user who may not write the folder: no temporary file can be made there.
TEST(WholeFileTest, AFolderTheUserMayNotWriteTakesNoTemporaryFile) {
  ScratchDirectory dir;
  dir.MakeDirectory("theirs");
  SetFileMode((dir.Path() + "theirs").c_str(), 0755);
  const int refused = RunAsUnprivilegedUser([&] {
    std::string why;
    return !ReplaceFile(dir.Path() + "theirs/file", "x", LinkAtTarget::kReplace, why) &&
                   why == "Permission denied"
               ? 0
               : 1;
  });
  EXPECT_EQ(refused, 0);
}

// A full disk is called so, naming the disk, and the old contents stay; the numbered text
// files report the same reason.
TEST(WholeFileTest, AFullDiskIsNamed) {
  EXPECT_EQ(FileFailureReason(ENOSPC, "/proc/self/status"), "the disk holding /proc is full");
  if (!RunningAsRoot()) GTEST_SKIP() << "mounting a small disk needs root";
  ScratchDirectory dir;
  const std::string disk = dir.Path() + "disk";
  fs::create_directories(disk);
  if (!MountSmallDisk(disk, 64)) GTEST_SKIP() << "no tmpfs";
  std::string reason;
  ASSERT_TRUE(ReplaceFile(disk + "/world.dll", "old", LinkAtTarget::kReplace, reason)) << reason;
  EXPECT_FALSE(ReplaceFile(disk + "/world.dll", std::string(256 * kKibibyte, 'x'),
                           LinkAtTarget::kReplace, reason));
  EXPECT_EQ(reason, "the disk holding " + disk + " is full");
  EXPECT_EQ(dir.Take("disk/world.dll"), "old");

  const int file = CreateTextFile(-1, disk + "/world.dll");
  ASSERT_NE(file, 0);
  WriteTextLine(file, std::string(256 * kKibibyte, 'y'));
  EXPECT_EQ(CloseTextFile(file), 0);
  EXPECT_EQ(LastFileFailure(), "the disk holding " + disk + " is full");
  EXPECT_EQ(dir.Take("disk/world.dll"), "old");
  EXPECT_EQ(std::distance(fs::directory_iterator(disk), fs::directory_iterator()), 1);
  UnmountDisk(disk);
}

}  // namespace
