#include <gtest/gtest.h>

#include "case_names.h"
#include "runtime/screen/picture_files.h"
#include "runtime/screen/picture_readers.h"

namespace {

using picture_files::AsBytes;
using picture_files::MakeTga;

// Four 24-bit pixels stored A B / C D (file order), blue-green-red bytes.
const std::string kStored = std::string("\x01\x00\x00", 3) + std::string("\x02\x00\x00", 3) +
                            std::string("\x03\x00\x00", 3) + std::string("\x04\x00\x00", 3);
constexpr uint32_t A = 0xFF000001, B = 0xFF000002, C = 0xFF000003, D = 0xFF000004;

struct OrientationCase {
  int descriptor;
  std::vector<uint32_t> expected;  // top row first
};

class TgaOrientation : public ::testing::TestWithParam<OrientationCase> {};

TEST_P(TgaOrientation, PlacesStoredRowsAndColumns) {
  std::string file = MakeTga(2, 2, 2, 24, GetParam().descriptor, kStored);
  std::optional<DecodedPicture> picture = ReadTgaPicture(AsBytes(file));
  ASSERT_TRUE(picture);
  EXPECT_EQ(picture->argb, GetParam().expected);
}

// Bit 5 of the descriptor stores rows top first, bit 4 columns right first.
std::string OrientationName(const ::testing::TestParamInfo<OrientationCase>& info) {
  const int descriptor = info.param.descriptor;
  return std::string(descriptor & 0x20 ? "TopDown" : "BottomUp") +
         (descriptor & 0x10 ? "RightToLeft" : "LeftToRight");
}

INSTANTIATE_TEST_SUITE_P(Tga, TgaOrientation,
                         ::testing::Values(OrientationCase{0x00, {C, D, A, B}},  // bottom-up
                                           OrientationCase{0x20, {A, B, C, D}},  // top-down
                                           OrientationCase{0x10, {D, C, B, A}},  // right to left
                                           OrientationCase{0x30, {B, A, D, C}}),
                         OrientationName);

TEST(TgaReader, RunLengthPacketsMayCrossRows) {
  // A run of three red pixels, then one raw blue pixel; top-down.
  std::string data = std::string("\x82\x00\x00\xFF", 4) + std::string("\x00\xFF\x00\x00", 4);
  std::optional<DecodedPicture> picture = ReadTgaPicture(
      AsBytes(MakeTga(10, 2, 2, 24, 0x20, data)));
  ASSERT_TRUE(picture);
  EXPECT_EQ(picture->argb, (std::vector<uint32_t>{0xFFFF0000, 0xFFFF0000, 0xFFFF0000, 0xFF0000FF}));
}

TEST(TgaReader, SixteenAndThirtyTwoBitPixelsLoseNothingButAlpha) {
  // 5:5:5 red and white; 32-bit green with alpha 0x10; after an identification field.
  std::string sixteen = MakeTga(2, 2, 1, 16, 0x20, std::string("\x00\x7C\xFF\x7F", 4), "id");
  std::string thirtyTwo = MakeTga(2, 1, 1, 32, 0x20, std::string("\x00\xFF\x00\x10", 4));
  std::optional<DecodedPicture> a = ReadTgaPicture(AsBytes(sixteen));
  std::optional<DecodedPicture> b = ReadTgaPicture(AsBytes(thirtyTwo));
  ASSERT_TRUE(a && b);
  EXPECT_EQ(a->argb, (std::vector<uint32_t>{0xFFFF0000, 0xFFFFFFFF}));
  EXPECT_EQ(b->argb, (std::vector<uint32_t>{0xFF00FF00}));
  EXPECT_FALSE(b->hasAlpha);
}

// The descriptor's low four bits count the alpha bits: 8 makes the fourth byte of a 32-bit
// pixel its alpha, 1 the top bit of a 16-bit pixel; all clear is taken as no alpha at all.
TEST(TgaReader, DeclaredAlphaIsKept) {
  struct Case {
    const char* name;
    int imageType, bits, descriptor;
    std::string data;
    bool hasAlpha;
    std::vector<uint32_t> argb;
  };
  const std::string clearCorner = std::string("\x00\x00\x00\x00", 4) +
                                  std::string("\x00\xFF\x00\x80", 4);
  const Case cases[] = {
      {"32-bit, 8 alpha bits", 2, 32, 0x28, clearCorner, true, {0x00000000, 0x8000FF00}},
      {"run-length 32-bit",
       10,
       32,
       0x28,
       std::string("\x81\x10\x20\x30\x40", 5),
       true,
       {0x40302010, 0x40302010}},
      {"32-bit, no alpha bits", 2, 32, 0x20, clearCorner, false, {0xFF000000, 0xFF00FF00}},
      {"32-bit, alpha declared but all clear",
       2,
       32,
       0x28,
       std::string("\x00\x00\xFF\x00", 4) + std::string("\x00\xFF\x00\x00", 4),
       false,
       {0xFFFF0000, 0xFF00FF00}},
      {"16-bit, 1 alpha bit",
       2,
       16,
       0x21,
       std::string("\x00\x7C\x1F\x80", 4),
       true,
       {0x00FF0000, 0xFF0000FF}},
      {"16-bit, no alpha bit",
       2,
       16,
       0x20,
       std::string("\x00\x7C\x1F\x80", 4),
       false,
       {0xFFFF0000, 0xFF0000FF}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::optional<DecodedPicture> picture = ReadTgaPicture(
        AsBytes(MakeTga(c.imageType, 2, 1, c.bits, c.descriptor, c.data)));
    ASSERT_TRUE(picture);
    EXPECT_EQ(picture->hasAlpha, c.hasAlpha);
    EXPECT_EQ(picture->argb, c.argb);
  }
}

TEST(TgaReader, RecognisesOnlyTrueColourTypes) {
  EXPECT_TRUE(LooksLikeTga(AsBytes(MakeTga(2, 1, 1, 24, 0, "abc"))));
  EXPECT_FALSE(LooksLikeTga(AsBytes(MakeTga(1, 1, 1, 8, 0, "a"))));    // colour-mapped
  EXPECT_FALSE(LooksLikeTga(AsBytes(MakeTga(3, 1, 1, 8, 0, "a"))));    // grey
  EXPECT_FALSE(LooksLikeTga(AsBytes(MakeTga(2, 1, 1, 12, 0, "ab"))));  // no such depth
}

}  // namespace
