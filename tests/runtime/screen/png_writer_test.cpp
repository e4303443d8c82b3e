#include "runtime/screen/png_writer.h"

#include <gtest/gtest.h>

#include "runtime/screen/picture_readers.h"

namespace {

// What is written reads back pixel for pixel, alpha included, through the game's own reader.
TEST(PngWriterTest, PicturesReadBackExactly) {
  const std::vector<uint32_t> argb = {0x00FFFFFF, 0xFF102030, 0x80FF0000,
                                      0xFF00FF00, 0x010000FF, 0xFFFEFEFE};
  const std::vector<uint8_t> png = EncodePng(3, 2, argb);
  ASSERT_FALSE(png.empty());
  const auto picture = ReadPngPicture(png);
  ASSERT_TRUE(picture.has_value());
  EXPECT_EQ(picture->width, 3);
  EXPECT_EQ(picture->height, 2);
  EXPECT_TRUE(picture->hasAlpha);
  EXPECT_EQ(picture->argb, argb);
}

TEST(PngWriterTest, UnusableSizesWriteNothing) {
  EXPECT_TRUE(EncodePng(0, 2, {}).empty());
  EXPECT_TRUE(EncodePng(2, 2, {1, 2, 3}).empty());  // fewer pixels than the size says
  EXPECT_TRUE(
      EncodePng(kMaxPictureSide + 1, 1, std::vector<uint32_t>(kMaxPictureSide + 1)).empty());
}

}  // namespace
