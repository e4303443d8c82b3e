/*
 * Tests the numbered text-file layer, which addresses files by a number or by a handle got with
 * -1, as in NumberedTable, and the TextFile object, which holds one file without taking a number.
 * Reading splits lines on CR, LF, CR LF or NUL. It refuses the whole file when a line exceeds 1
 * MiB, or when the file is not regular or is over 256 MiB. Writing goes to a temporary file that
 * replaces the target only at close, keeping the target's mode and replacing a link rather than
 * following it, so a failed write leaves the old bytes. The reason for a failure is kept in words
 * until the next attempt.
 */
#include "runtime/base/text_file.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <iterator>

#include <vector>

#include "runtime/base/numbered_table.h"
#include "runtime/base/scratch_directory.h"
#include "runtime/base/unprivileged_user.h"
#include "support/test_system.h"

namespace {

class TextFileTest : public ::testing::Test {
 protected:
  // Each test starts with an empty table. TearDown runs before the ScratchDirectory member is
  // destroyed, so pending writes are put in place while the folder still exists.
  void SetUp() override { InitFileTable(); }
  void TearDown() override { CloseAllFiles(); }

  // Every line of the file as ReadTextLine hands them out until AtEndOfFile.
  std::vector<std::string> ReadAllLines(const std::string& bytes) {
    dir.Put("in.txt", bytes);
    std::vector<std::string> lines;
    // A refused open yields this single marker line, which tells a refusal apart from an empty
    // file.
    if (!OpenTextForRead(0, dir.Path() + "in.txt")) return {"<not opened>"};
    while (!AtEndOfFile(0) && lines.size() < 100) lines.push_back(ReadTextLine(0));
    // After AtEndOfFile, one more read must give an empty string, not stale text.
    EXPECT_EQ(ReadTextLine(0), "");
    CloseTextFile(0);
    return lines;
  }

  ScratchDirectory dir;
};

struct LineCase {
  const char* name;
  std::string bytes;
  std::vector<std::string> lines;
};

TEST_F(TextFileTest, LineEndsFollowTheReadingRules) {
  // 4095 bytes put the CR at byte 4096 and its LF at byte 4097, on either side of the refill the
  // case name refers to.
  const std::string block(4095, 'x');
  // Only CR followed by LF is one line end, so LF then CR ends two lines. A CR at the very end
  // adds no empty line. An empty file gives no lines, but a lone CR LF gives one empty line.
  const LineCase cases[] = {
      {"CR LF", "A\r\nB\r\n", {"A", "B"}},
      {"LF alone", "A\nB", {"A", "B"}},
      {"CR alone", "A\rB", {"A", "B"}},
      {"CR CR gives an empty line", "A\r\rB", {"A", "", "B"}},
      {"LF CR ends two lines", "A\n\rB", {"A", "", "B"}},
      {"NUL ends a line", std::string("A\0B", 3), {"A", "B"}},
      {"last line without end", "one\r\ntwo", {"one", "two"}},
      {"empty file", "", {}},
      {"only a line end", "\r\n", {""}},
      {"CR LF split across a buffer refill", block + "\r\nB", {block, "B"}},
      {"CR at the very end", "A\r", {"A"}},
      {"line longer than the buffer",
       std::string(9000, 'y') + "\nz",
       {std::string(9000, 'y'), "z"}},
  };
  for (const LineCase& c : cases) EXPECT_EQ(ReadAllLines(c.bytes), c.lines) << c.name;
}

// A line of up to 1 MiB is read whole; one byte more and the file counts as missing, so
// that a file of one endless line cannot eat the memory.
TEST_F(TextFileTest, ReadsLinesUpToOneMebibyteAndRefusesLongerOnes) {
  // Exactly 1024 * 1024 bytes is the longest line accepted.
  const std::string longest(1024 * 1024, 'q');
  std::vector<std::string> lines = ReadAllLines(longest + "\r\nnext");
  ASSERT_EQ(lines.size(), 2u);
  EXPECT_EQ(lines[0], longest);
  EXPECT_EQ(lines[1], "next");
  // Each file holds a line one byte too long, and the refusal comes at open, so no line is read at
  // all.
  for (const std::string& bytes :
       {"a\r\n" + longest + "q", longest + "q\r\nb", "\0" + longest + "q"}) {
    EXPECT_EQ(ReadAllLines(bytes), std::vector<std::string>{"<not opened>"}) << bytes.size();
  }
}

TEST_F(TextFileTest, WritesLinesWithCrLfAndCountsTheBytes) {
  const std::string longLine(5000, 'L');
  ASSERT_EQ(CreateTextFile(0, dir.Path() + "out.txt"), 1);
  // Each count includes the CR LF: 3 + 2 = 5, an empty line gives 2, and 5000 + 2 = 5002.
  EXPECT_EQ(WriteTextLine(0, "abc"), 5);
  EXPECT_EQ(WriteTextLine(0, ""), 2);
  EXPECT_EQ(WriteTextLine(0, longLine), 5002);
  EXPECT_EQ(WriteTextLine(0, "end"), 5);
  // 1 means the bytes reached the target, and the number is free afterwards.
  EXPECT_EQ(CloseTextFile(0), 1);
  EXPECT_EQ(dir.Take("out.txt"), "abc\r\n\r\n" + longLine + "\r\nend\r\n");
  EXPECT_FALSE(FileIsOpen(0));
}

TEST_F(TextFileTest, RewriteKeepsTheOldFileUntilClose) {
  dir.Put("world.dll", "old contents");
  // 0640 is set so the check after close can show the replacement keeps the target's mode.
  SetFileMode((dir.Path() + "world.dll").c_str(), 0640);
  ASSERT_TRUE(CreateTextFile(3, dir.Path() + "world.dll"));
  WriteTextLine(3, std::string(10000, 'n'));
  // The 10000 bytes written so far sit in the temporary file; the target still holds its old
  // bytes.
  EXPECT_EQ(dir.Take("world.dll"), "old contents");
  CloseTextFile(3);
  EXPECT_EQ(dir.Take("world.dll"), std::string(10000, 'n') + "\r\n");
  EXPECT_EQ(dir.EntryCount(), 1u) << "the temporary file is gone";
  EXPECT_EQ(FileMode(dir.Path() + "world.dll") & 0777, 0640u);
}

// A full disk, played by a file size limit: the rewrite fails and the old file survives.
TEST_F(TextFileTest, FailedRewriteKeepsTheOldFile) {
  dir.Put("world.dll", "old contents");
  ASSERT_TRUE(CreateTextFile(0, dir.Path() + "world.dll"));
  ASSERT_TRUE(LimitFileSize(4096));
  WriteTextLine(0, std::string(20000, 'n'));
  int closed = CloseTextFile(0);
  // The limit is lifted straight after the close, so neither the checks below nor later tests
  // write under it.
  LiftFileSizeLimit();
  EXPECT_EQ(closed, 0) << "the failure reaches the caller";
  EXPECT_EQ(dir.Take("world.dll"), "old contents");
  EXPECT_EQ(dir.EntryCount(), 1u) << "the temporary file is gone";
}

// What a user who is not root may rewrite: never a file made read-only, whatever the
// directory allows; in a read-only directory a writable file is rewritten in place.
TEST_F(TextFileTest, RewritesRespectTheUsersPermissions) {
  const struct {
    const char* name;
    bool directoryWritable;
    bool fileThere;
    bool fileWritable;
    bool made;
    const char* after;  // the file's bytes afterwards
  } cases[] = {
      {"read-only file", true, true, false, false, "old"},
      {"writable file", true, true, true, true, "new\r\n"},
      {"new file in a read-only directory", false, false, false, false, "<missing>"},
      {"read-only file in a read-only directory", false, true, false, false, "old"},
      {"writable file in a read-only directory", false, true, true, true, "new\r\n"},
  };
  // Each case gets its own folder, so its modes and leftovers cannot touch the other cases.
  for (size_t i = 0; i < std::size(cases); ++i) {
    const auto& c = cases[i];
    const std::string folder = "case" + std::to_string(i);
    const std::string file = folder + "/world.dll";
    dir.MakeDirectory(folder);
    if (c.fileThere) dir.Put(file, "old");
    // Ownership is handed over before the modes are set, so the modes decide what that user may
    // do.
    GiveToUnprivilegedUser(dir.Path());
    if (c.fileThere) SetFileMode((dir.Path() + file).c_str(), c.fileWritable ? 0644 : 0444);
    SetFileMode((dir.Path() + folder).c_str(), c.directoryWritable ? 0755 : 0555);

    // 0 means the create was refused, 1 that the close failed, 2 that the file was made, so a
    // refusal at either step shows.
    int result = RunAsUnprivilegedUser([&] {
      if (!CreateTextFile(0, dir.Path() + file)) return 0;
      WriteTextLine(0, "new");
      return CloseTextFile(0) ? 2 : 1;
    });
    // The folder is made writable again so the scratch directory can remove it and what it holds.
    SetFileMode((dir.Path() + folder).c_str(), 0755);
    EXPECT_EQ(result, c.made ? 2 : 0) << c.name;
    EXPECT_EQ(dir.Take(file), c.after) << c.name;
    size_t entries = 0;
    for ([[maybe_unused]] const auto& e :
         std::filesystem::directory_iterator(dir.Path() + folder)) {
      ++entries;
    }
    // A refused case with no old file leaves the folder empty, and any other case leaves one
    // entry, so a leftover temporary file would count as a second.
    EXPECT_EQ(entries, c.fileThere || c.made ? 1u : 0u) << c.name << ": no temporary file left";
  }
}

// A link at the file written is never followed: the new file takes the link's place and
// the file it pointed to keeps its bytes.
TEST_F(TextFileTest, RewriteOfALinkReplacesTheLinkItself) {
  dir.Put("elsewhere/world.dll", "old");
  // The first argument is what the link points to; the second is the link made.
  ASSERT_TRUE(
      MakeLink((dir.Path() + "elsewhere/world.dll").c_str(), (dir.Path() + "link.dll").c_str()));
  ASSERT_TRUE(CreateTextFile(0, dir.Path() + "link.dll"));
  WriteTextLine(0, "new");
  EXPECT_EQ(CloseTextFile(0), 1);
  EXPECT_FALSE(std::filesystem::is_symlink(dir.Path() + "link.dll"));
  EXPECT_EQ(dir.Take("link.dll"), "new\r\n");
  EXPECT_EQ(dir.Take("elsewhere/world.dll"), "old");
  // The two entries are the folder elsewhere and the plain file link.dll; no temporary file
  // remains.
  EXPECT_EQ(dir.EntryCount(), 2u);
}

TEST_F(TextFileTest, CloseAllFilesPutsPendingWritesInPlace) {
  // One handle and one number are used, so CloseAllFiles must commit both kinds.
  int handle = CreateTextFile(-1, dir.Path() + "a.txt");
  CreateTextFile(7, dir.Path() + "b.txt");
  WriteTextLine(handle, "first");
  WriteTextLine(7, "second");
  CloseAllFiles();
  EXPECT_EQ(dir.Take("a.txt"), "first\r\n");
  EXPECT_EQ(dir.Take("b.txt"), "second\r\n");
  EXPECT_FALSE(FileIsOpen(handle));
  EXPECT_FALSE(FileIsOpen(7));
}

TEST_F(TextFileTest, HandlesAndNumbersAreSeparateEntries) {
  dir.Put("x.txt", "x-line");
  dir.Put("y.txt", "y-line");
  int handle = OpenTextForRead(-1, dir.Path() + "x.txt");
  EXPECT_GE(handle, NumberedTable<int>::kHandleBase);
  // Number 0 opens beside the handle and returns 1, and each read comes from its own file.
  EXPECT_EQ(OpenTextForRead(0, dir.Path() + "y.txt"), 1);
  EXPECT_EQ(ReadTextLine(handle), "x-line");
  EXPECT_EQ(ReadTextLine(0), "y-line");
  EXPECT_TRUE(FileIsOpen(handle));
}

TEST_F(TextFileTest, ReusingANumberClosesTheOldFileFirst) {
  ASSERT_TRUE(CreateTextFile(0, dir.Path() + "n.txt"));
  WriteTextLine(0, "written");
  // Reopening number 0 must first close the writer, so "written" is already at n.txt when the
  // reader opens it.
  ASSERT_TRUE(OpenTextForRead(0, dir.Path() + "n.txt"));
  EXPECT_EQ(ReadTextLine(0), "written");
}

TEST_F(TextFileTest, MissingFilesAndEntriesDoNothing) {
  EXPECT_EQ(OpenTextForRead(0, dir.Path() + "absent.txt"), 0);
  EXPECT_FALSE(FileIsOpen(0));
  EXPECT_EQ(OpenTextForRead(-1, dir.Path()), 0) << "a directory is no text file";
  // Only no-such-dir is missing, so the create fails even though the backslash resolves as a
  // separator.
  EXPECT_EQ(CreateTextFile(1, dir.Path() + "no-such-dir\\new.txt"), 0);
  EXPECT_EQ(CreateTextFile(1, dir.Path()), 0);
  EXPECT_EQ(ReadTextLine(5), "");
  // An entry that was never opened reports 0 here, unlike a file opened for writing, which reports
  // the end.
  EXPECT_EQ(AtEndOfFile(5), 0);
  EXPECT_EQ(WriteTextLine(5, "lost"), 0);
  CloseTextFile(5);
  // None of the failed calls left anything in the folder.
  EXPECT_EQ(dir.EntryCount(), 0u);
}

TEST_F(TextFileTest, DirectionMismatchesReadNothingAndWriteNothing) {
  dir.Put("r.txt", "keep");
  ASSERT_TRUE(OpenTextForRead(0, dir.Path() + "r.txt"));
  // A file opened for reading counts 0 bytes for a write, and r.txt keeps "keep".
  EXPECT_EQ(WriteTextLine(0, "overwrite"), 0);
  ASSERT_TRUE(CreateTextFile(1, dir.Path() + "w.txt"));
  EXPECT_EQ(ReadTextLine(1), "");
  EXPECT_NE(AtEndOfFile(1), 0) << "a reading loop over a written file must end";
  CloseAllFiles();
  EXPECT_EQ(dir.Take("r.txt"), "keep");
}

TEST_F(TextFileTest, NamesResolveWithoutRegardToCaseAndSeparators) {
  dir.Put("_DATA/ini.txt", "root");
  // Both the folder's case and the backslash resolve against the existing _DATA.
  ASSERT_TRUE(OpenTextForRead(0, dir.Path() + "_data\\INI.TXT"));
  EXPECT_EQ(ReadTextLine(0), "root");
  ASSERT_TRUE(CreateTextFile(1, dir.Path() + "_data\\New.txt"));
  CloseTextFile(1);
  // The new file lands in the existing _DATA folder and keeps its written name, New.txt.
  EXPECT_EQ(dir.Take("_DATA/New.txt"), "");
}

TEST_F(TextFileTest, CurrentDirectoryPathBuildsPathsThatResolve) {
  dir.Put("_DATA/ini.txt", "root");
  WorkingDirectoryChange change(dir.Path());
  // The working directory comes back in backslash form, ending with a backslash.
  std::string app = CurrentDirectoryPath();
  EXPECT_EQ(app.back(), '\\');
  EXPECT_EQ(app.find('/'), std::string::npos);
  // With or without a leading backslash and in any case, each tail must reach the same file.
  for (const char* tail : {"_DATA\\ini.txt", "\\_DATA\\ini.txt", "_data\\INI.txt"}) {
    ASSERT_TRUE(OpenTextForRead(0, app + tail)) << tail;
    EXPECT_EQ(ReadTextLine(0), "root") << tail;
  }
  // A bare relative name is created in the working directory.
  ASSERT_TRUE(CreateTextFile(-1, "COPYRIGHT.txt"));
  CloseAllFiles();
  EXPECT_EQ(dir.Take("COPYRIGHT.txt"), "");
}

TEST_F(TextFileTest, CurrentDirectoryPathAtTheRootIsOneBackslash) {
  WorkingDirectoryChange change("/");
  EXPECT_EQ(CurrentDirectoryPath(), "\\");
}

}  // namespace

namespace {

// What a data set from anyone may put where a text file is expected: each is treated as
// missing at once, with a line on standard error, and nothing blocks or runs for ever.
TEST_F(TextFileTest, OnlyBoundedRegularFilesAreRead) {
  ASSERT_TRUE(MakeFifo((dir.Path() + "fifo.txt").c_str()));
  // The link is judged by the device it leads to, which never ends.
  ASSERT_TRUE(MakeLink("/dev/zero", (dir.Path() + "zero.txt").c_str()));
  dir.MakeDirectory("folder.txt");
  dir.Put("huge.txt", "");
  // One byte over 256 MiB, grown with resize_file rather than written byte by byte.
  std::filesystem::resize_file(dir.Path() + "huge.txt", std::uintmax_t{256} * 1024 * 1024 + 1);
  const struct {
    const char* name;
    const char* reason;
  } cases[] = {
      {"fifo.txt", "not a regular file"},
      {"zero.txt", "not a regular file"},
      {"folder.txt", "folder"},
      {"huge.txt", "larger than 256 MiB"},
  };
  for (const auto& c : cases) {
    // Standard error is captured per case, so each message is checked on its own.
    testing::internal::CaptureStderr();
    EXPECT_EQ(OpenTextForRead(0, dir.Path() + c.name), 0) << c.name;
    const std::string said = testing::internal::GetCapturedStderr();
    EXPECT_NE(said.find(std::string("orbix: not reading ") + dir.Path() + c.name),
              std::string::npos)
        << said;
    EXPECT_NE(said.find(c.reason), std::string::npos) << c.name << ": " << said;
  }
}

}  // namespace

namespace {

// Why a file was not written or not read reaches the caller in words: the system's reason,
// or ours where we refused before the system was asked.
TEST_F(TextFileTest, TheReasonAWriteFailedIsKeptUntilTheNextWrite) {
  dir.Put("world.dll", "old");
  ASSERT_TRUE(CreateTextFile(0, dir.Path() + "world.dll"));
  ASSERT_TRUE(LimitFileSize(4096));
  WriteTextLine(0, std::string(20000, 'n'));
  CloseTextFile(0);
  LiftFileSizeLimit();
  EXPECT_EQ(LastWriteFailure(), std::strerror(EFBIG)) << "a write that did not reach the disk";

  // The missing folder fails at create, and its reason replaces the earlier one.
  EXPECT_FALSE(CreateTextFile(0, dir.Path() + "missing/world.dll"));
  EXPECT_EQ(LastWriteFailure(), std::strerror(ENOENT));

  ASSERT_TRUE(CreateTextFile(0, dir.Path() + "world.dll"));
  // A successful create clears the kept reason.
  EXPECT_EQ(LastWriteFailure(), "");
  WriteTextLine(0, "new");
  EXPECT_TRUE(CloseTextFile(0));
  EXPECT_EQ(LastWriteFailure(), "");

  EXPECT_FALSE(OpenTextForRead(0, dir.Path() + "nothing.txt"));
  EXPECT_EQ(LastReadFailure(), std::strerror(ENOENT));
  dir.MakeDirectory("folder");
  EXPECT_FALSE(OpenTextForRead(0, dir.Path() + "folder"));
  EXPECT_EQ(LastReadFailure(), "it is a folder");
  EXPECT_TRUE(OpenTextForRead(0, dir.Path() + "world.dll"));
  // A successful open clears the kept reason.
  EXPECT_EQ(LastReadFailure(), "");
}

// A user who may not replace a file is told whose it is: their own, made read-only, or
// another user's.
TEST_F(TextFileTest, AFileTheUserMayNotWriteIsNamedReadOnlyOrAnotherUsers) {
  dir.MakeDirectory("own");
  dir.Put("own/world.dll", "old");
  GiveToUnprivilegedUser(dir.Path());
  SetFileMode((dir.Path() + "own/world.dll").c_str(), 0444);
  const std::string own = dir.Path() + "own/world.dll";
  // The child's result is 1 only when the create was refused and the reason matches.
  EXPECT_EQ(RunAsUnprivilegedUser([&] {
              return !CreateTextFile(0, own) && LastWriteFailure() == "the file is read-only";
            }),
            1);
  // A second owner needs root: the file made here belongs to root while the child runs as the
  // other user.
  if (!RunningAsRoot()) GTEST_SKIP() << "another user's file needs a second user";
  dir.MakeDirectory("theirs");
  dir.Put("theirs/world.dll", "old");
  // The folder is open to everyone, so the refusal can only come from who owns the file.
  SetFileMode((dir.Path() + "theirs").c_str(), 0777);
  const std::string theirs = dir.Path() + "theirs/world.dll";
  EXPECT_EQ(RunAsUnprivilegedUser([&] {
              return !CreateTextFile(0, theirs) &&
                     LastWriteFailure() == "the file belongs to another user";
            }),
            1);
  EXPECT_EQ(dir.Take("theirs/world.dll"), "old");
}

}  // namespace

// The file object: what its holder wrote reaches the target when it closes or goes out of
// scope, what it reads follows the same rules, and it takes no number from the table.
TEST_F(TextFileTest, AFileObjectWritesIntoPlaceWhenClosedOrLeftBehind) {
  {
    TextFile out = TextFile::Create(dir.Path() + "closed.txt");
    ASSERT_TRUE(out);
    EXPECT_EQ(out.WriteLine("one"), 5);
    // Close returns true once the bytes reach the target, and the object tests false afterwards.
    EXPECT_TRUE(out.Close());
    EXPECT_FALSE(out) << "closing lets the file go";
    EXPECT_FALSE(out.Close()) << "a second close finds nothing";
  }
  EXPECT_EQ(dir.Take("closed.txt"), "one\r\n");
  {
    TextFile out = TextFile::Create(dir.Path() + "scoped.txt");
    out.WriteLine("two");
    // The object took no number, so entry 0 stays closed.
    EXPECT_FALSE(FileIsOpen(0));
    EXPECT_FALSE(std::filesystem::exists(dir.Path() + "scoped.txt")) << "the target waits";
  }
  EXPECT_EQ(dir.Take("scoped.txt"), "two\r\n");
  // The upper-case name still finds scoped.txt.
  TextFile in = TextFile::OpenForRead(dir.Path() + "SCOPED.TXT");
  ASSERT_TRUE(in);
  EXPECT_EQ(in.WriteLine("overwrite"), 0) << "a file opened for reading takes no writes";
  EXPECT_EQ(in.ReadLine(), "two");
  EXPECT_TRUE(in.AtEnd());
}

TEST_F(TextFileTest, AFileObjectThatDidNotOpenReadsNothingAndEndsLoops) {
  TextFile missing = TextFile::OpenForRead(dir.Path() + "absent.txt");
  EXPECT_FALSE(missing);
  EXPECT_EQ(LastReadFailure(), std::strerror(ENOENT));
  EXPECT_TRUE(missing.AtEnd()) << "a reading loop over a file that is not there must end";
  EXPECT_EQ(missing.ReadLine(), "");
  EXPECT_EQ(missing.WriteLine("lost"), 0);
  EXPECT_FALSE(TextFile::Create(dir.Path() + "missing/new.txt"));
  EXPECT_EQ(LastWriteFailure(), std::strerror(ENOENT));
  EXPECT_EQ(dir.EntryCount(), 0u);
}

TEST_F(TextFileTest, AFileObjectReportsAFailedWriteAtClose) {
  dir.Put("world.dll", "old");
  TextFile out = TextFile::Create(dir.Path() + "world.dll");
  ASSERT_TRUE(out);
  ASSERT_TRUE(LimitFileSize(4096));
  out.WriteLine(std::string(20000, 'n'));
  // The object reports the failure as false, where CloseTextFile gives 0 for the same case.
  const bool closed = out.Close();
  LiftFileSizeLimit();
  EXPECT_FALSE(closed);
  EXPECT_EQ(LastWriteFailure(), std::strerror(EFBIG));
  EXPECT_EQ(dir.Take("world.dll"), "old");
}
