#include "runtime/sound/file_bytes.h"

#include <gtest/gtest.h>

#include "runtime/base/scratch_directory.h"
#include "support/test_system.h"

namespace {

// What a data set may put where a sound belongs: only a regular file of sane size is read,
// and nothing waits on a FIFO or runs on through /dev/zero.
TEST(FileBytesTest, OnlyRegularFilesOfSaneSizeAreRead) {
  ScratchDirectory dir;
  dir.Put("shot.wav", "RIFF");
  dir.Put("huge.wav", "");
  std::filesystem::resize_file(dir.Path() + "huge.wav", (std::uintmax_t{1} << 30) + 1);
  ASSERT_TRUE(MakeFifo((dir.Path() + "pipe.wav").c_str()));
  ASSERT_TRUE(MakeLink("/dev/zero", (dir.Path() + "zero.wav").c_str()));

  EXPECT_EQ(ReadFileBytes(dir.Path() + "SHOT.WAV"), (std::vector<uint8_t>{'R', 'I', 'F', 'F'}));
  testing::internal::CaptureStderr();
  EXPECT_FALSE(ReadFileBytes(dir.Path() + "huge.wav"));
  EXPECT_NE(testing::internal::GetCapturedStderr().find("huge.wav: it is larger than 1 GiB"),
            std::string::npos);
  EXPECT_FALSE(ReadFileBytes(dir.Path() + "pipe.wav"));
  EXPECT_FALSE(ReadFileBytes(dir.Path() + "zero.wav"));
}

}  // namespace
