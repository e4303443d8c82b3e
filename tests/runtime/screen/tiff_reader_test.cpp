/*
 * Tests that TIFF pictures come back exactly as written. Each test writes a picture into a scratch
 * directory with MakeTiff, takes the file's bytes back with Take, and decodes them with
 * ReadTiffPicture. The result is compared with the pixel list that was written, which is stored
 * top row first. The cases cover row order across bands, strip and tile layouts under several
 * compressions and orientations, straight and unspecified fourth samples, and premultiplied alpha,
 * which can only be compared within a tolerance.
 */
#include <gtest/gtest.h>

#include "case_names.h"
#include "runtime/base/scratch_directory.h"
#include "runtime/screen/picture_files.h"
#include "runtime/screen/picture_readers.h"

namespace {

using namespace picture_files;

// Taller than one band of rows, so band order and the flip inside a band both show.
constexpr int kWidth = 3, kHeight = 70;

// Gives every row its own opaque colour, with the row number in the red channel: y = 5 gives
// 0xFF050040. Red stays within one byte up to y = 69, so any row placed out of order shows up as a
// wrong red value.
uint32_t RowColour(int y) { return 0xFF000000u | static_cast<uint32_t>(y) << 16 | 0x40; }

class TiffOrientation : public ::testing::TestWithParam<int> {};

// The expected list is row-major with the top row first, so a bottom-up file must be turned back
// over by the reader to match.
TEST_P(TiffOrientation, RowsComeOutTopFirst) {
  std::vector<uint32_t> argb;
  for (int y = 0; y < kHeight; ++y)
    for (int x = 0; x < kWidth; ++x) argb.push_back(RowColour(y));
  ScratchDirectory directory;
  // The false writes three samples with no alpha, which is why hasAlpha must come out false below.
  MakeTiff(directory.Path() + "t.tif", kWidth, kHeight, argb, false, GetParam());
  std::string bytes = directory.Take("t.tif");
  std::optional<DecodedPicture> picture = ReadTiffPicture(AsBytes(bytes));
  ASSERT_TRUE(picture);
  EXPECT_FALSE(picture->hasAlpha);
  EXPECT_EQ(picture->argb, argb);
}

// Only the two instantiated orientations get words; any other value falls back to a numbered name.
std::string TiffOrientationName(const ::testing::TestParamInfo<int>& info) {
  switch (info.param) {
    case ORIENTATION_TOPLEFT: return "TopLeft";
    case ORIENTATION_BOTLEFT: return "BottomLeft";
    default: return "Orientation" + NumberName(info.param);
  }
}

INSTANTIATE_TEST_SUITE_P(Tiff, TiffOrientation,
                         ::testing::Values(ORIENTATION_TOPLEFT, ORIENTATION_BOTLEFT),
                         TiffOrientationName);

// Soft edges and fully transparent pixels with colours of their own, over a picture that
// tiles of 16 do not cover evenly.
constexpr int kAlphaWidth = 19, kAlphaHeight = 13;

std::vector<uint32_t> SoftPixels() {
  std::vector<uint32_t> argb;
  for (int y = 0; y < kAlphaHeight; ++y) {
    for (int x = 0; x < kAlphaWidth; ++x) {
      // Alpha is 0 wherever (x*37 + y*11) % 5 == 0, and otherwise spreads over 0..255. For example
      // x = 1, y = 0 gives 37 % 5 = 2, so alpha is 29 % 256 = 29. Red (x*13, at most 234) and
      // green (y*19, at most 228) both stay within a byte.
      const uint32_t alpha = static_cast<uint32_t>(
          (x * 37 + y * 11) % 5 == 0 ? 0 : (x * 29 + y * 53) % 256);
      argb.push_back(alpha << 24 | static_cast<uint32_t>(x * 13) << 16 |
                     static_cast<uint32_t>(y * 19) << 8 | 0xA5);
    }
  }
  argb[0] = 0x01FF8040;  // nearly transparent: today's round trip through premultiplying loses it
  argb[1] = 0x00123456;  // transparent, with a colour a key colour may see
  return argb;
}

struct AlphaCase {
  const char* name;
  TiffLayout layout;
};

void PrintTo(const AlphaCase& c, std::ostream* out) { *out << c.name; }

class TiffStraightAlpha : public ::testing::TestWithParam<AlphaCase> {};

// Straight alpha and a fourth sample of no stated meaning keep the stored values exactly.
TEST_P(TiffStraightAlpha, KeepsTheStoredValues) {
  const std::vector<uint32_t> argb = SoftPixels();
  ScratchDirectory directory;
  MakeTiff(directory.Path() + "a.tif", kAlphaWidth, kAlphaHeight, argb, true, GetParam().layout);
  std::string bytes = directory.Take("a.tif");
  std::optional<DecodedPicture> picture = ReadTiffPicture(AsBytes(bytes));
  ASSERT_TRUE(picture);
  EXPECT_TRUE(picture->hasAlpha);
  EXPECT_EQ(picture->argb, argb);
}

// Alpha defaults to unassociated, that is straight, so most cases only need to choose orientation,
// tiling and compression.
TiffLayout Layout(int orientation, uint32_t tileSide, uint16_t compression,
                  uint16_t alpha = EXTRASAMPLE_UNASSALPHA) {
  TiffLayout layout;
  layout.orientation = orientation;
  layout.tileSide = tileSide;
  layout.compression = compression;
  layout.alpha = alpha;
  return layout;
}

INSTANTIATE_TEST_SUITE_P(
    Tiff, TiffStraightAlpha,
    ::testing::Values(
        AlphaCase{"strips", Layout(ORIENTATION_TOPLEFT, 0, COMPRESSION_NONE)},
        AlphaCase{"strips_deflate", Layout(ORIENTATION_TOPLEFT, 0, COMPRESSION_ADOBE_DEFLATE)},
        AlphaCase{"strips_lzw_bottom_up", Layout(ORIENTATION_BOTLEFT, 0, COMPRESSION_LZW)},
        AlphaCase{"strips_right_to_left", Layout(ORIENTATION_TOPRIGHT, 0, COMPRESSION_NONE)},
        AlphaCase{"strips_turned_over", Layout(ORIENTATION_BOTRIGHT, 0, COMPRESSION_PACKBITS)},
        AlphaCase{"tiles", Layout(ORIENTATION_TOPLEFT, 16, COMPRESSION_NONE)},
        AlphaCase{"tiles_deflate_bottom_up",
                  Layout(ORIENTATION_BOTLEFT, 16, COMPRESSION_ADOBE_DEFLATE)},
        AlphaCase{"unspecified_fourth_sample",
                  Layout(ORIENTATION_TOPLEFT, 0, COMPRESSION_NONE, EXTRASAMPLE_UNSPECIFIED)}),
    [](const auto& info) { return std::string(info.param.name); });

// Premultiplied files are divided back; what cannot be divided (no alpha) stays as stored.
TEST(TiffReader, AssociatedAlphaComesOutStraight) {
  // A tile side of 0 writes strips and 16 writes tiles, so both layouts pass through the division
  // back to straight alpha.
  const std::vector<uint32_t> argb = SoftPixels();
  for (uint32_t tileSide : {0u, 16u}) {
    ScratchDirectory directory;
    MakeTiff(directory.Path() + "p.tif", kAlphaWidth, kAlphaHeight, argb, true,
             Layout(ORIENTATION_TOPLEFT, tileSide, COMPRESSION_NONE, EXTRASAMPLE_ASSOCALPHA));
    std::string bytes = directory.Take("p.tif");
    std::optional<DecodedPicture> picture = ReadTiffPicture(AsBytes(bytes));
    ASSERT_TRUE(picture);
    EXPECT_TRUE(picture->hasAlpha);
    for (size_t i = 0; i < argb.size(); ++i) {
      const uint32_t alpha = argb[i] >> 24, got = picture->argb[i];
      ASSERT_EQ(got >> 24, alpha) << i;
      // A premultiplied pixel with zero alpha has lost its colour, so the reader is expected to
      // give all zeros, not argb[1]'s 0x123456.
      if (alpha == 0) {
        EXPECT_EQ(got, 0u) << i;
        continue;
      }
      // Premultiplying keeps alpha / 255 of each channel's precision.
      const int tolerance = static_cast<int>(255 / alpha / 2 + 1);
      for (int shift : {0, 8, 16})
        EXPECT_NEAR(static_cast<int>(got >> shift & 0xFF),
                    static_cast<int>(argb[i] >> shift & 0xFF), tolerance)
            << i;
    }
  }
}

}  // namespace
