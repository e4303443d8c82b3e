/*
 * Checks the platform file layer on real files in a ScratchDirectory. FactsOf follows links while
 * FactsOfItself describes the entry at the path. ListFolder, RealPath, LinkText and FolderOf work
 * with path strings, and MakeFolder and WriteAccess return errno values. The SystemFile tests show
 * that creating or opening in place refuses a link at the name. A file is replaced by writing a
 * fresh one and moving it over the name.
 */
#include "runtime/platform/file_system.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cerrno>
#include <filesystem>

#include "runtime/base/scratch_directory.h"
#include "runtime/platform/system_file.h"
#include "support/test_system.h"

namespace fs = std::filesystem;

namespace {

TEST(PlatformFileSystem, TellsWhatIsAtAPathThroughLinksOrNot) {
  ScratchDirectory dir;
  dir.Put("file", "12345");
  dir.MakeDirectory("folder");
  ASSERT_TRUE(MakeLink("file", dir.Path() + "link"));
  ASSERT_TRUE(MakeLink("nowhere", dir.Path() + "dangling"));
  ASSERT_TRUE(MakeFifo((dir.Path() + "fifo").c_str()));

  // Each case gives the kind seen through links and the kind of the entry itself. They differ only
  // for the two links, and the dangling one reads as missing once followed.
  struct Case {
    const char* name;
    FileKind through, itself;
  } cases[] = {
      {"file", FileKind::kRegular, FileKind::kRegular},
      {"folder", FileKind::kFolder, FileKind::kFolder},
      {"link", FileKind::kRegular, FileKind::kLink},
      {"dangling", FileKind::kMissing, FileKind::kLink},
      {"fifo", FileKind::kFifo, FileKind::kFifo},
      {"missing", FileKind::kMissing, FileKind::kMissing},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(FactsOf(dir.Path() + c.name).kind, c.through) << c.name;
    EXPECT_EQ(FactsOfItself(dir.Path() + c.name).kind, c.itself) << c.name;
  }
  // Character devices have a kind of their own.
  EXPECT_EQ(FactsOf("/dev/null").kind, FileKind::kDevice);
  const FileFacts file = FactsOf(dir.Path() + "file");
  EXPECT_EQ(file.size, 5u);
  // The link and the file are one file; a copy is another.
  EXPECT_EQ(FactsOf(dir.Path() + "link"), file);
  dir.Put("copy", "12345");
  EXPECT_NE(FactsOf(dir.Path() + "copy").identity, file.identity);
}

TEST(PlatformFileSystem, ListsAFolderWithoutItsDotEntries) {
  ScratchDirectory dir;
  dir.Put("sub/a", "");
  dir.Put("sub/B", "");
  dir.MakeDirectory("sub/c");
  std::vector<std::string> names;
  ASSERT_TRUE(ListFolder(dir.Path() + "sub", names));
  // The names are sorted because only the set is checked. The byte order puts the uppercase name
  // first, and the set must not include the dot entries.
  std::sort(names.begin(), names.end());
  EXPECT_EQ(names, (std::vector<std::string>{"B", "a", "c"}));
  // A folder that does not exist makes ListFolder return false.
  EXPECT_FALSE(ListFolder(dir.Path() + "missing", names));
}

TEST(PlatformFileSystem, ResolvesRealPathsAndLinkTexts) {
  ScratchDirectory dir;
  dir.Put("real/file", "");
  ASSERT_TRUE(MakeLink("real", dir.Path() + "through"));
  const std::string real = RealPath(dir.Path() + "real");
  // RealPath resolves the link and the "." segment, and returns an empty string when any part is
  // missing. LinkText returns the text stored in a link, not its target's real path, and an empty
  // string for anything that is not a link.
  EXPECT_EQ(RealPath(dir.Path() + "through/./file"), real + "/file");
  EXPECT_EQ(RealPath(dir.Path() + "through/missing"), "");
  EXPECT_EQ(LinkText(dir.Path() + "through"), "real");
  EXPECT_EQ(LinkText(dir.Path() + "real"), "");
  // FolderOf looks at the string alone. A bare name gives ".", and a name just under the root
  // keeps "/".
  EXPECT_EQ(FolderOf("a/b/c"), "a/b");
  EXPECT_EQ(FolderOf("/c"), "/");
  EXPECT_EQ(FolderOf("c"), ".");
}

TEST(PlatformFileSystem, MakesFoldersAndSaysWhyNot) {
  ScratchDirectory dir;
  // Both calls return 0 on success and otherwise an errno value. EEXIST means the folder already
  // exists, and ENOENT means a missing parent or path.
  EXPECT_EQ(MakeFolder(dir.Path() + "new"), 0);
  EXPECT_EQ(FactsOf(dir.Path() + "new").kind, FileKind::kFolder);
  EXPECT_EQ(MakeFolder(dir.Path() + "new"), EEXIST);
  EXPECT_EQ(MakeFolder(dir.Path() + "missing/new"), ENOENT);
  EXPECT_EQ(WriteAccess(dir.Path() + "new"), 0);
  EXPECT_EQ(WriteAccess(dir.Path() + "absent"), ENOENT);
}

TEST(PlatformSystemFile, NeverWritesThroughALink) {
  ScratchDirectory dir;
  dir.Put("target", "kept");
  ASSERT_TRUE(MakeLink("target", dir.Path() + "link"));
  // A new file: nothing may be at its name, a link least of all.
  SystemFile created = SystemFile::CreateNew(dir.Path() + "link");
  EXPECT_FALSE(created.IsOpen());
  EXPECT_EQ(errno, EEXIST);
  SystemFile inPlace = SystemFile::OpenInPlace(dir.Path() + "link");
  EXPECT_FALSE(inPlace.IsOpen());
  EXPECT_EQ(dir.Take("target"), "kept");

  SystemFile fresh = SystemFile::CreateNew(dir.Path() + "fresh");
  ASSERT_TRUE(fresh.IsOpen());
  EXPECT_TRUE(fresh.WriteAll("abc", 3));
  EXPECT_TRUE(fresh.Sync());
  EXPECT_TRUE(fresh.Close());
  // MoveIntoPlace replaces the link entry itself with the new regular file. It does not write
  // through the link, so the target still holds its old content.
  EXPECT_TRUE(MoveIntoPlace(dir.Path() + "fresh", dir.Path() + "link"));
  EXPECT_EQ(FactsOfItself(dir.Path() + "link").kind, FileKind::kRegular);
  EXPECT_EQ(dir.Take("link"), "abc");
  EXPECT_EQ(dir.Take("target"), "kept");
}

TEST(PlatformSystemFile, OpensAFifoWithoutWaitingAndReadsAFileAgainFromItsStart) {
  ScratchDirectory dir;
  ASSERT_TRUE(MakeFifo((dir.Path() + "fifo").c_str()));
  // A fifo with no writer is opened for reading without blocking, and Facts reports the kind of
  // the open file.
  SystemFile fifo = SystemFile::OpenToRead(dir.Path() + "fifo");
  ASSERT_TRUE(fifo.IsOpen());
  EXPECT_EQ(fifo.Facts().kind, FileKind::kFifo);

  dir.Put("file", "hello");
  SystemFile file = SystemFile::OpenToRead(dir.Path() + "file");
  char bytes[8];
  // Read returns the number of bytes read, and 0 at the end of the file. SeekTo(0) goes back so
  // the first bytes can be read again.
  ASSERT_EQ(file.Read(bytes, sizeof bytes), 5);
  EXPECT_EQ(file.Read(bytes, sizeof bytes), 0);
  ASSERT_TRUE(file.SeekTo(0));
  EXPECT_EQ(file.Read(bytes, 2), 2);
  EXPECT_EQ(std::string(bytes, 2), "he");
}

TEST(PlatformSystemFile, OneHolderOfALockAtATime) {
  ScratchDirectory dir;
  SystemFile first = SystemFile::OpenToLock(dir.Path() + "lock");
  SystemFile second = SystemFile::OpenToLock(dir.Path() + "lock");
  ASSERT_TRUE(first.IsOpen() && second.IsOpen());
  // With false, Lock returns at once instead of waiting. Two handles on the same file exclude each
  // other, and closing the first frees the lock for the second.
  EXPECT_TRUE(first.Lock(false));
  EXPECT_FALSE(second.Lock(false));
  first.Close();
  EXPECT_TRUE(second.Lock(false));
}

}  // namespace
