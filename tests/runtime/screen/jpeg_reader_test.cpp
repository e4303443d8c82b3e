// JPEG pictures: four-colour files converted to RGB, and files that end early, declare
// more than their data holds, or ask for an endless decode, refused.
#include <gtest/gtest.h>

#include <cstdlib>

#include "runtime/screen/picture_files.h"
#include "runtime/screen/picture_readers.h"

namespace {

using namespace picture_files;

std::vector<uint32_t> Gradient(int width, int height) {
  std::vector<uint32_t> out;
  for (int y = 0; y < height; ++y)
    for (int x = 0; x < width; ++x)
      out.push_back(static_cast<uint32_t>(x * 255 / width) << 16 |
                    static_cast<uint32_t>(y * 255 / height) << 8 | 0x60);
  return out;
}

// Flat patches of ink so that compression loses next to nothing: C, M, Y, K for each
// 8 x 8 block of a 16 x 16 picture.
constexpr uint8_t kInks[4][4] = {{0, 0, 0, 0}, {255, 0, 0, 0}, {40, 120, 200, 60}, {0, 0, 0, 255}};
constexpr int kSide = 16;

int Patch(int x, int y) { return (y / 8) * 2 + x / 8; }

std::vector<uint8_t> InkSamples(bool inverted) {
  std::vector<uint8_t> samples;
  for (int y = 0; y < kSide; ++y)
    for (int x = 0; x < kSide; ++x)
      for (uint8_t ink : kInks[Patch(x, y)]) samples.push_back(inverted ? 255 - ink : ink);
  return samples;
}

// The colour of ink on white paper: each ink takes away its share of the light.
uint32_t InkColour(const uint8_t (&ink)[4]) {
  auto light = [&](int i) {
    return static_cast<uint32_t>(((255 - ink[i]) * (255 - ink[3]) + 127) / 255);
  };
  return 0xFF000000u | light(0) << 16 | light(1) << 8 | light(2);
}

void ExpectNear(uint32_t got, uint32_t wanted, int tolerance) {
  for (int shift : {0, 8, 16, 24}) {
    int a = static_cast<int>(got >> shift & 0xFF), b = static_cast<int>(wanted >> shift & 0xFF);
    EXPECT_LE(std::abs(a - b), tolerance) << std::hex << got << " wanted " << wanted;
  }
}

struct FourColourCase {
  const char* name;
  J_COLOR_SPACE stored;
  bool adobeMarker;  // Adobe's programs store the inks inverted and mark their files
};

void PrintTo(const FourColourCase& c, std::ostream* out) { *out << c.name; }

class FourColourJpeg : public ::testing::TestWithParam<FourColourCase> {};

TEST_P(FourColourJpeg, ShowsTheColourOfItsInks) {
  const FourColourCase& c = GetParam();
  std::string file = MakeJpegOfSamples(kSide, kSide, InkSamples(c.adobeMarker), 4, JCS_CMYK,
                                       c.stored, JpegScans::kBaseline, c.adobeMarker);
  std::optional<DecodedPicture> picture = ReadJpegPicture(AsBytes(file));
  ASSERT_TRUE(picture);
  EXPECT_FALSE(picture->hasAlpha);
  ASSERT_EQ(picture->argb.size(), size_t{kSide * kSide});
  for (int y = 0; y < kSide; y += 5)
    for (int x = 0; x < kSide; x += 5)
      ExpectNear(picture->argb[static_cast<size_t>(y * kSide + x)], InkColour(kInks[Patch(x, y)]),
                 3);
}

INSTANTIATE_TEST_SUITE_P(Jpeg, FourColourJpeg,
                         ::testing::Values(FourColourCase{"adobe_cmyk", JCS_CMYK, true},
                                           FourColourCase{"plain_cmyk", JCS_CMYK, false},
                                           FourColourCase{"adobe_ycck", JCS_YCCK, true}),
                         [](const auto& info) { return std::string(info.param.name); });

// libjpeg only warns when a scan's data ends at a marker, and pads the rest with grey.
TEST(JpegReader, APictureCutShortWithAnEndMarkerIsRefused) {
  for (JpegScans scans : {JpegScans::kBaseline, JpegScans::kProgressive}) {
    std::string whole = MakeJpeg(96, 96, Gradient(96, 96), scans);
    ASSERT_TRUE(ReadJpegPicture(AsBytes(whole)));
    std::string cut = whole.substr(0, whole.size() / 3) + "\xFF\xD9";
    EXPECT_FALSE(ReadJpegPicture(AsBytes(cut)));
  }
}

void PutBe16(std::string& out, size_t at, uint32_t v) {
  out[at] = static_cast<char>(v >> 8);
  out[at + 1] = static_cast<char>(v);
}

// The frame header's size fields patched: the data then holds far less than declared.
std::string Claiming(std::string jpeg, int width, int height) {
  size_t frame = jpeg.find("\xFF\xC2");
  if (frame == std::string::npos) frame = jpeg.find("\xFF\xC0");
  PutBe16(jpeg, frame + 5, static_cast<uint32_t>(height));
  PutBe16(jpeg, frame + 7, static_cast<uint32_t>(width));
  return jpeg;
}

TEST(JpegReader, LittleDataDeclaringAHugePictureIsRefused) {
  for (JpegScans scans : {JpegScans::kBaseline, JpegScans::kProgressive}) {
    std::string small = MakeJpeg(16, 16, Gradient(16, 16), scans);
    EXPECT_FALSE(ReadJpegPicture(AsBytes(Claiming(small, 8000, 8000))));
    EXPECT_FALSE(ReadJpegPicture(AsBytes(Claiming(small, 15000, 15000))));
  }
}

TEST(JpegReader, AFileOfHundredsOfScansIsRefused) {
  std::string usual = MakeJpeg(32, 32, Gradient(32, 32), JpegScans::kProgressive);
  std::string endless = MakeJpeg(32, 32, Gradient(32, 32), JpegScans::kOneScanPerCoefficient);
  EXPECT_TRUE(ReadJpegPicture(AsBytes(usual)));
  EXPECT_FALSE(ReadJpegPicture(AsBytes(endless)));
}

}  // namespace
