#include <gtest/gtest.h>

#include "runtime/base/scratch_directory.h"
#include "runtime/screen/picture_files.h"
#include "runtime/screen/picture_readers.h"

namespace {

using namespace picture_files;

// Taller than one band of rows, so band order and the flip inside a band both show.
constexpr int kWidth = 3, kHeight = 70;

uint32_t RowColour(int y) { return 0xFF000000u | static_cast<uint32_t>(y) << 16 | 0x40; }

class TiffOrientation : public ::testing::TestWithParam<int> {};

TEST_P(TiffOrientation, RowsComeOutTopFirst) {
  std::vector<uint32_t> argb;
  for (int y = 0; y < kHeight; ++y)
    for (int x = 0; x < kWidth; ++x) argb.push_back(RowColour(y));
  ScratchDirectory directory;
  MakeTiff(directory.Path() + "t.tif", kWidth, kHeight, argb, false, GetParam());
  std::string bytes = directory.Take("t.tif");
  std::optional<DecodedPicture> picture = ReadTiffPicture(AsBytes(bytes));
  ASSERT_TRUE(picture);
  EXPECT_FALSE(picture->hasAlpha);
  EXPECT_EQ(picture->argb, argb);
}

INSTANTIATE_TEST_SUITE_P(Tiff, TiffOrientation,
                         ::testing::Values(ORIENTATION_TOPLEFT, ORIENTATION_BOTLEFT));

TEST(TiffReader, AlphaComesOutStraight) {
  const std::vector<uint32_t> argb = {0x80FF0000, 0x00000000, 0xFF00FF00, 0x40FFFFFF};
  ScratchDirectory directory;
  MakeTiff(directory.Path() + "a.tif", 2, 2, argb, true);
  std::string bytes = directory.Take("a.tif");
  std::optional<DecodedPicture> picture = ReadTiffPicture(AsBytes(bytes));
  ASSERT_TRUE(picture);
  EXPECT_TRUE(picture->hasAlpha);
  EXPECT_EQ(picture->argb, argb);
}

}  // namespace
