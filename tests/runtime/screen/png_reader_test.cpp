// PNG pictures deliver the samples they store, whatever their colour type, bit depth,
// interlacing and gamma chunks. The files and their pixels come from an encoder of their
// own (fixtures/make_png_sample_files.py), not from libpng.
#include <gtest/gtest.h>

#include "runtime/screen/picture_files.h"
#include "runtime/screen/picture_readers.h"
#include "runtime/screen/png_sample_files.h"

// Failures name the file rather than dump its bytes.
void PrintTo(const PngSampleFile& sample, std::ostream* out) { *out << sample.name; }

namespace {

using picture_files::AsBytes;

class PngSamples : public ::testing::TestWithParam<PngSampleFile> {};

TEST_P(PngSamples, DeliverTheStoredSamples) {
  const PngSampleFile& sample = GetParam();
  std::optional<DecodedPicture> picture = ReadPngPicture(AsBytes(sample.file));
  ASSERT_TRUE(picture);
  EXPECT_EQ(picture->width, kPngSampleWidth);
  EXPECT_EQ(picture->height, kPngSampleHeight);
  EXPECT_EQ(picture->hasAlpha, sample.hasAlpha);
  EXPECT_EQ(picture->argb, sample.argb);
}

INSTANTIATE_TEST_SUITE_P(Png, PngSamples, ::testing::ValuesIn(PngSampleFiles()),
                         [](const auto& info) { return std::string(info.param.name); });

// Mid-grey stays mid-grey in the files paint programs write most: 16-bit, or 8-bit with a
// gamma chunk.
TEST(PngReader, MidGreyStaysMidGrey) {
  for (const PngSampleFile& sample : PngSampleFiles()) {
    const std::string name = sample.name;
    if (name.rfind("grey_", 0) != 0 && name.rfind("rgb", 0) != 0) continue;
    if (name.find("_8") == std::string::npos && name.find("_16") == std::string::npos) continue;
    std::optional<DecodedPicture> picture = ReadPngPicture(AsBytes(sample.file));
    ASSERT_TRUE(picture) << name;
    EXPECT_EQ(picture->argb[0] & 0xFFFFFF, 0x808080u) << name;
  }
}

// The end chunk carries nothing; pixel data cut short does.
TEST(PngReader, NeedsEveryPixelButNotTheEndChunk) {
  const std::vector<PngSampleFile> samples = PngSampleFiles();
  const PngSampleFile& sample = samples.front();
  std::optional<DecodedPicture> withoutEnd = ReadPngPicture(
      AsBytes(sample.file.substr(0, sample.file.size() - 12)));
  ASSERT_TRUE(withoutEnd);
  EXPECT_EQ(withoutEnd->argb, sample.argb);
  const size_t pixelsAt = sample.file.find("IDAT") + 4;
  EXPECT_FALSE(ReadPngPicture(AsBytes(sample.file.substr(0, pixelsAt + 6))));
}

}  // namespace
