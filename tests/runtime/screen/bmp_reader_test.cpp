/*
 * Builds bitmaps in memory with MakeBmp and checks what ReadBmpPicture decodes: width, height, the
 * alpha flag and ARGB pixels, top row first. The parameterised cases cover the uncompressed bit
 * depths, row padding and row order. Run-length files are checked against stored samples and
 * against hand-written code strings. There, an empty expectation means the reader must return no
 * picture.
 */
#include <gtest/gtest.h>

#include "runtime/screen/picture_readers.h"
#include "runtime/screen/bmp_run_length_files.h"
#include "runtime/screen/picture_files.h"

// Failures name the file rather than dump its bytes.
void PrintTo(const BmpRunLengthFile& sample, std::ostream* out) { *out << sample.name; }

namespace {

using picture_files::AsBytes;
using picture_files::MakeBmp;

// Each int keeps its low eight bits as one char, so byte values up to 255 can be written directly.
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
  // One word per pixel, width times height entries, row by row from the top.
  std::vector<uint32_t> expected;  // 0xAARRGGBB, top row first
  bool hasAlpha;
};

// The reader is expected to report palette and direct colours with alpha 0xFF unless the file
// carries alpha.
constexpr uint32_t kRed = 0xFFFF0000, kGreen = 0xFF00FF00, kBlue = 0xFF0000FF;
constexpr uint32_t kBlack = 0xFF000000, kWhite = 0xFFFFFFFF;

std::vector<BmpCase> Cases() {
  // Palette entries are given without alpha. The order red, green, blue fixes which colour each
  // index names.
  const std::vector<uint32_t> palette = {0xFF0000, 0x00FF00, 0x0000FF};
  // Rows are passed in file order, which is bottom-up unless the top-down flag is set. The
  // argument after that flag is the compression value: 3 comes with the three bit masks of the 565
  // case. In the alpha case one fourth byte is non-zero, so all fourth bytes are read as alpha.
  // The pixel whose fourth byte is zero then comes out transparent rather than opaque.
  return {
      // Three 1-bit pixels use 3 bits of each 4-byte row; the rest is padding.
      {"one_bit_bottom_up",
       MakeBmp(3, 2, 1, {Bytes({0xA0}), Bytes({0x40})}, palette),
       3,
       2,
       {kGreen, kRed, kGreen, kRed, kGreen, kRed},
       false},
      {"four_bits",
       MakeBmp(3, 2, 4, {Bytes({0x01, 0x20}), Bytes({0x21, 0x00})}, palette),
       3,
       2,
       {kRed, kGreen, kBlue, kBlue, kGreen, kRed},
       false},
      {"eight_bits_top_down",
       MakeBmp(2, 2, 8, {Bytes({2, 0}), Bytes({1, 1})}, palette, true),
       2,
       2,
       {kBlue, kRed, kGreen, kGreen},
       false},
      // One 24-bit pixel per row: 3 bytes and one byte of padding.
      {"twenty_four_bits_padded",
       MakeBmp(1, 3, 24, {Bytes({0xFF, 0, 0}), Bytes({0, 0xFF, 0}), Bytes({0x10, 0x20, 0x30})}),
       1,
       3,
       {kBlue, kGreen, 0xFF302010},
       false},
      {"sixteen_bits_555",
       MakeBmp(3, 1, 16, {Bytes({0x00, 0x7C, 0x1F, 0x00, 0x21, 0x04})}),
       3,
       1,
       {kRed, kBlue, 0xFF080808},
       false},
      {"sixteen_bits_565_bitfields",
       MakeBmp(2, 1, 16, {Bytes({0x00, 0xF8, 0xE0, 0x07})}, {}, false, 3, {0xF800, 0x07E0, 0x001F}),
       2,
       1,
       {kRed, kGreen},
       false},
      // Most 32-bit bitmaps leave the fourth byte zero: opaque, without alpha.
      {"thirty_two_bits_no_alpha",
       MakeBmp(2, 1, 32, {Bytes({0, 0, 0, 0, 0xFF, 0xFF, 0xFF, 0})}),
       2,
       1,
       {kBlack, kWhite},
       false},
      {"thirty_two_bits_alpha",
       MakeBmp(2, 1, 32, {Bytes({0xFF, 0, 0, 0x80, 0, 0, 0xFF, 0x00})}),
       2,
       1,
       {0x800000FF, 0x00FF0000},
       true},
  };
}

class BmpReaderCase : public ::testing::TestWithParam<BmpCase> {};

TEST_P(BmpReaderCase, DecodesEveryPixel) {
  const BmpCase& c = GetParam();
  std::optional<DecodedPicture> picture = ReadBmpPicture(AsBytes(c.file));
  // The assertion stops the test before an empty optional is dereferenced.
  ASSERT_TRUE(picture);
  EXPECT_EQ(picture->width, c.width);
  EXPECT_EQ(picture->height, c.height);
  EXPECT_EQ(picture->argb, c.expected);
  EXPECT_EQ(picture->hasAlpha, c.hasAlpha);
}

// Each case name becomes the test name, so names must be unique and use only letters, digits and
// underscores.
INSTANTIATE_TEST_SUITE_P(Bmp, BmpReaderCase, ::testing::ValuesIn(Cases()),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(BmpReader, LastRowMayLackItsPadding) {
  std::string file = MakeBmp(1, 2, 24, {Bytes({1, 2, 3}), Bytes({4, 5, 6})});
  // Dropping the last byte leaves the last stored row 3 bytes long instead of 4. The reader must
  // accept a file that ends where the pixels end, not where the padded row would.
  file.pop_back();  // the top row is stored last; drop its padding byte
  std::optional<DecodedPicture> picture = ReadBmpPicture(AsBytes(file));
  ASSERT_TRUE(picture);
  // 24-bit pixels are stored blue, green, red, so the bytes 1, 2, 3 become 0xFF030201. The first
  // stored row is the bottom one, so it appears second.
  EXPECT_EQ(picture->argb, (std::vector<uint32_t>{0xFF030201, 0xFF060504}));
}

class BmpRunLength : public ::testing::TestWithParam<BmpRunLengthFile> {};

// Files with every kind of code, compared with what ImageMagick decodes from them.
TEST_P(BmpRunLength, DecodesAsImageMagickDoes) {
  const BmpRunLengthFile& sample = GetParam();
  // Each sample carries its own size and pixels, and no run-length picture is expected to report
  // alpha.
  std::optional<DecodedPicture> picture = ReadBmpPicture(AsBytes(sample.file));
  ASSERT_TRUE(picture);
  EXPECT_EQ(picture->width, sample.width);
  EXPECT_EQ(picture->height, sample.height);
  EXPECT_FALSE(picture->hasAlpha);
  EXPECT_EQ(picture->argb, sample.argb);
}

INSTANTIATE_TEST_SUITE_P(Bmp, BmpRunLength, ::testing::ValuesIn(BmpRunLengthFiles()),
                         [](const auto& info) { return std::string(info.param.name); });

// A 3 x 2 run-length bitmap of the given bits (8 or 4) with the given codes; palette
// red, green, blue.
std::string RunLengthBmp(int bits, const std::string& codes, int width = 3, int height = 2) {
  // No rows are passed, so the header is followed directly by the codes appended below. The
  // compression value is 1 for 8-bit codes and 2 for 4-bit codes, matching the bits argument.
  std::string file = MakeBmp(width, height, bits, {}, {0xFF0000, 0x00FF00, 0x0000FF}, false,
                             bits == 8 ? 1 : 2);
  return file + codes;
}

struct RunLengthCase {
  const char* name;
  std::string file;
  std::vector<uint32_t> expected;  // empty: refused
};

// Each set of codes fills the default 3 x 2 picture. Cases with an empty expectation must be
// refused: data that ends too early, or an index past the three palette entries. Codes that would
// write outside the picture are cut or dropped instead of refusing the file.
std::vector<RunLengthCase> RunLengthCases() {
  return {
      {"eight_bit_runs_and_rows",
       RunLengthBmp(8, Bytes({3, 1, 0, 0, 2, 2, 1, 0, 0, 1})),
       {kBlue, kBlue, kRed, kGreen, kGreen, kGreen}},
      {"four_bit_alternating_run",
       RunLengthBmp(4, Bytes({3, 0x12, 0, 0, 3, 0x00, 0, 1})),
       {kRed, kRed, kRed, kGreen, kBlue, kGreen}},
      {"four_bit_absolute_odd_count_padded",
       RunLengthBmp(4, Bytes({0, 3, 0x21, 0x00, 0, 0, 3, 0x11, 0, 1})),
       {kGreen, kGreen, kGreen, kBlue, kGreen, kRed}},
      {"delta_skips_to_the_row_above",
       RunLengthBmp(8, Bytes({0, 2, 2, 1, 1, 2, 0, 1})),
       {kRed, kRed, kBlue, kRed, kRed, kRed}},
      {"no_end_code_after_the_top_row",
       RunLengthBmp(8, Bytes({3, 1, 0, 0, 3, 2, 0, 0})),
       {kBlue, kBlue, kBlue, kGreen, kGreen, kGreen}},
      // Nothing is written outside the picture, whatever the codes say.
      {"run_past_the_row_end_is_cut",
       RunLengthBmp(8, Bytes({200, 1, 0, 0, 1, 2, 0, 1})),
       {kBlue, kRed, kRed, kGreen, kGreen, kGreen}},
      {"absolute_run_past_the_row_end_is_cut",
       RunLengthBmp(8, Bytes({0, 5, 1, 2, 1, 2, 1, 0, 0, 1})),
       {kRed, kRed, kRed, kGreen, kBlue, kGreen}},
      {"delta_above_the_top_row",
       RunLengthBmp(8, Bytes({0, 2, 255, 255, 255, 2, 0, 1})),
       {kRed, kRed, kRed, kRed, kRed, kRed}},
      {"rows_beyond_the_top_are_dropped",
       RunLengthBmp(8, Bytes({3, 1, 0, 0, 3, 1, 0, 0, 3, 2, 0, 0, 3, 2, 0, 1})),
       {kGreen, kGreen, kGreen, kGreen, kGreen, kGreen}},
      {"data_ends_before_the_top_row", RunLengthBmp(8, Bytes({3, 1, 0, 0})), {}},
      {"data_ends_inside_a_delta", RunLengthBmp(8, Bytes({0, 2, 1})), {}},
      {"data_ends_inside_an_absolute_run", RunLengthBmp(8, Bytes({0, 4, 1, 1})), {}},
      {"index_beyond_the_palette", RunLengthBmp(8, Bytes({2, 7, 0, 1})), {}},
      {"no_data", RunLengthBmp(8, ""), {}},
  };
}

TEST(BmpRunLengthCodes, DecodeWithinThePicture) {
  for (const RunLengthCase& c : RunLengthCases()) {
    // The trace adds the case name to each failure, because all the cases run inside one test
    // instead of as parameters.
    SCOPED_TRACE(c.name);
    std::optional<DecodedPicture> picture = ReadBmpPicture(AsBytes(c.file));
    if (c.expected.empty()) {
      EXPECT_FALSE(picture);
      // Skipping on refusal keeps the pixel check away from the empty optional.
      continue;
    }
    ASSERT_TRUE(picture);
    EXPECT_EQ(picture->argb, c.expected);
  }
}

TEST(BmpRunLengthCodes, LayoutsThatCannotBeRunLengthAreRefused) {
  // These files carry run-length codes that could be read, but each is refused for its layout:
  // top-down rows, a compression value that does not match the bit depth, or an empty palette.
  std::string topDown = MakeBmp(3, 2, 8, {}, {0xFF0000}, true, 1) + Bytes({0, 1});
  std::string eightBitCodesOnFourBits = MakeBmp(3, 2, 4, {}, {0xFF0000}, false, 1) + Bytes({0, 1});
  std::string fourBitCodesOnEightBits = MakeBmp(3, 2, 8, {}, {0xFF0000}, false, 2) + Bytes({0, 1});
  std::string noPalette = MakeBmp(3, 2, 8, {}, {}, false, 1) + Bytes({0, 1});
  for (const std::string* file :
       {&topDown, &eightBitCodesOnFourBits, &fourBitCodesOnEightBits, &noPalette})
    EXPECT_FALSE(ReadBmpPicture(AsBytes(*file)));
}

}  // namespace
