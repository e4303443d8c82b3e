#include <gtest/gtest.h>

#include "runtime/screen/picture_readers.h"
#include "runtime/screen/picture_files.h"

namespace {

using picture_files::AsBytes;
using picture_files::MakeBmp;

std::string Bytes(std::initializer_list<int> values) {
  std::string out;
  for (int v : values) out += static_cast<char>(v);
  return out;
}

struct BmpCase {
  const char* name;
  std::string file;
  int width;
  int height;
  std::vector<uint32_t> expected;   // 0xAARRGGBB, top row first
  bool hasAlpha;
};

constexpr uint32_t kRed = 0xFFFF0000, kGreen = 0xFF00FF00, kBlue = 0xFF0000FF;
constexpr uint32_t kBlack = 0xFF000000, kWhite = 0xFFFFFFFF;

std::vector<BmpCase> Cases() {
  const std::vector<uint32_t> palette = {0xFF0000, 0x00FF00, 0x0000FF};
  return {
      // Three 1-bit pixels use 3 bits of each 4-byte row; the rest is padding.
      {"one_bit_bottom_up", MakeBmp(3, 2, 1, {Bytes({0xA0}), Bytes({0x40})}, palette),
       3, 2, {kGreen, kRed, kGreen, kRed, kGreen, kRed}, false},
      {"four_bits", MakeBmp(3, 2, 4, {Bytes({0x01, 0x20}), Bytes({0x21, 0x00})}, palette),
       3, 2, {kRed, kGreen, kBlue, kBlue, kGreen, kRed}, false},
      {"eight_bits_top_down", MakeBmp(2, 2, 8, {Bytes({2, 0}), Bytes({1, 1})}, palette, true),
       2, 2, {kBlue, kRed, kGreen, kGreen}, false},
      // One 24-bit pixel per row: 3 bytes and one byte of padding.
      {"twenty_four_bits_padded",
       MakeBmp(1, 3, 24, {Bytes({0xFF, 0, 0}), Bytes({0, 0xFF, 0}), Bytes({0x10, 0x20, 0x30})}),
       1, 3, {kBlue, kGreen, 0xFF302010}, false},
      {"sixteen_bits_555",
       MakeBmp(3, 1, 16, {Bytes({0x00, 0x7C, 0x1F, 0x00, 0x21, 0x04})}),
       3, 1, {kRed, kBlue, 0xFF080808}, false},
      {"sixteen_bits_565_bitfields",
       MakeBmp(2, 1, 16, {Bytes({0x00, 0xF8, 0xE0, 0x07})}, {}, false, 3, {0xF800, 0x07E0, 0x001F}),
       2, 1, {kRed, kGreen}, false},
      // Most 32-bit bitmaps leave the fourth byte zero: opaque, without alpha.
      {"thirty_two_bits_no_alpha",
       MakeBmp(2, 1, 32, {Bytes({0, 0, 0, 0, 0xFF, 0xFF, 0xFF, 0})}), 2, 1, {kBlack, kWhite}, false},
      {"thirty_two_bits_alpha",
       MakeBmp(2, 1, 32, {Bytes({0xFF, 0, 0, 0x80, 0, 0, 0xFF, 0x00})}), 2, 1,
       {0x800000FF, 0x00FF0000}, true},
  };
}

class BmpReaderCase : public ::testing::TestWithParam<BmpCase> {};

TEST_P(BmpReaderCase, DecodesEveryPixel) {
  const BmpCase& c = GetParam();
  std::optional<DecodedPicture> picture = ReadBmpPicture(AsBytes(c.file));
  ASSERT_TRUE(picture);
  EXPECT_EQ(picture->width, c.width);
  EXPECT_EQ(picture->height, c.height);
  EXPECT_EQ(picture->argb, c.expected);
  EXPECT_EQ(picture->hasAlpha, c.hasAlpha);
}

INSTANTIATE_TEST_SUITE_P(Bmp, BmpReaderCase, ::testing::ValuesIn(Cases()),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(BmpReader, LastRowMayLackItsPadding) {
  std::string file = MakeBmp(1, 2, 24, {Bytes({1, 2, 3}), Bytes({4, 5, 6})});
  file.pop_back();   // the top row is stored last; drop its padding byte
  std::optional<DecodedPicture> picture = ReadBmpPicture(AsBytes(file));
  ASSERT_TRUE(picture);
  EXPECT_EQ(picture->argb, (std::vector<uint32_t>{0xFF030201, 0xFF060504}));
}

}  // namespace
