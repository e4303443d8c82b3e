#include "runtime/sound/file_bytes.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include "runtime/base/scratch_directory.h"

namespace {

// What a data set may put where a sound belongs: only a regular file of sane size is read,
// and nothing waits on a FIFO or runs on through /dev/zero.
TEST(FileBytesTest, OnlyRegularFilesOfSaneSizeAreRead) {
  ScratchDirectory dir;
  dir.Put("shot.wav", "RIFF");
  dir.Put("huge.wav", "");
  ASSERT_EQ(truncate((dir.Path() + "huge.wav").c_str(), (off_t{1} << 30) + 1), 0);
  ASSERT_EQ(mkfifo((dir.Path() + "pipe.wav").c_str(), 0644), 0);
  ASSERT_EQ(symlink("/dev/zero", (dir.Path() + "zero.wav").c_str()), 0);

  EXPECT_EQ(ReadFileBytes(dir.Path() + "SHOT.WAV"), (std::vector<uint8_t>{'R', 'I', 'F', 'F'}));
  testing::internal::CaptureStderr();
  EXPECT_FALSE(ReadFileBytes(dir.Path() + "huge.wav"));
  EXPECT_NE(testing::internal::GetCapturedStderr().find("huge.wav: it is larger than 1 GiB"),
            std::string::npos);
  EXPECT_FALSE(ReadFileBytes(dir.Path() + "pipe.wav"));
  EXPECT_FALSE(ReadFileBytes(dir.Path() + "zero.wav"));
}

}  // namespace
