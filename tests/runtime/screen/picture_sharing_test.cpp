#include "runtime/screen/picture_sharing.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "runtime/base/scratch_directory.h"
#include "runtime/base/services.h"
#include "runtime/screen/display.h"
#include "runtime/screen/image_store.h"
#include "runtime/screen/images.h"
#include "runtime/screen/picture_files.h"
#include "runtime/testing/screen_testing.h"

namespace {

using namespace picture_files;

constexpr int kTextureMode = 5;

class PictureSharingTest : public ::testing::Test {
 protected:
  void SetUp() override {
    EnableEveryDecoder();
    SetKeyColour(-1, 0);
    OpenOffscreenScreen(64, 64, 32);
    // Masks kept by earlier tests in the same process would be let go to make room, and
    // the budget tests measure from what is in use when they start.
    ReleaseKeptTexels();
  }
  void TearDown() override {
    CloseDisplay();
    ReleaseKeptTexels();
    SetPictureBudget(size_t{1} << 30);
  }

  // A 64 x 64 picture of black, white and one colour that tells it apart from others.
  std::string PutPicture(const std::string& name, uint8_t tint) {
    std::vector<std::string> rows;
    for (int y = 0; y < 64; ++y) {
      std::string row;
      for (int x = 0; x < 64; ++x) {
        const char b = x < 16 ? '\0' : x < 32 ? '\xFF' : static_cast<char>(tint);
        row += std::string(3, b);
      }
      rows.push_back(row);
    }
    files_.Put(name, MakeBmp(64, 64, 24, rows));
    return files_.Path() + name;
  }

  // As the tile loader does: the default key first, then white.
  int LoadAsTile(const std::string& path) {
    int image = LoadImageSurface(-1, path, kTextureMode);
    if (image) SetKeyColour(image, PackColour(255, 255, 255));
    return image;
  }

  ScratchDirectory files_;
};

// One picture named by every record of a graphics list is held once; an image that wants
// another key gets texels of its own, and both show what they should.
TEST_F(PictureSharingTest, OnePictureNamedManyTimesIsHeldOnce) {
  const std::string bomb = PutPicture("same.bmp", 0x40);
  const size_t before = TexelBytesInUse();
  std::vector<int> images;
  for (int i = 0; i < 48; ++i) images.push_back(LoadAsTile(bomb));
  const size_t picture = 64 * 64 * sizeof(uint32_t);
  for (int image : images) {
    ASSERT_NE(image, 0);
    EXPECT_TRUE(FindImage(image)->pixels.SharesBlockWith(FindImage(images[0])->pixels));
  }
  // The white-keyed texels all images show, and the black-keyed ones kept for the next load.
  EXPECT_LE(TexelBytesInUse() - before, 2 * picture);

  const Image& tile = *FindImage(images[0]);
  EXPECT_EQ(tile.pixels[0] >> 24, 0xFFu) << "black shown";
  EXPECT_EQ(tile.pixels[20] >> 24, 0u) << "white keyed";

  SetKeyColour(images[1], PackColour(0, 0, 0));
  const Image& other = *FindImage(images[1]);
  EXPECT_FALSE(other.pixels.SharesBlockWith(tile.pixels));
  EXPECT_EQ(other.pixels[0] >> 24, 0u) << "black keyed";
  EXPECT_EQ(other.pixels[20] >> 24, 0xFFu) << "white shown";
  EXPECT_EQ(tile.pixels[0] >> 24, 0xFFu) << "the shared texels did not change";

  // A copy under another name is the same picture; a changed file is not.
  const int copy = LoadAsTile(PutPicture("copy.bmp", 0x40));
  EXPECT_TRUE(FindImage(copy)->pixels.SharesBlockWith(tile.pixels));
  const int changed = LoadAsTile(PutPicture("same.bmp", 0x41));
  EXPECT_FALSE(FindImage(changed)->pixels.SharesBlockWith(tile.pixels));
  EXPECT_EQ(FindImage(changed)->pixels[40] & 0xFFFFFF, 0x414141u);
}

// Pictures beyond the budget are refused with a line each; the first ones load.
TEST_F(PictureSharingTest, DecodedPicturesStayWithinTheBudget) {
  const size_t picture = 64 * 64 * sizeof(uint32_t);
  SetPictureBudget(TexelBytesInUse() + 3 * picture + picture / 2);
  std::vector<int> loaded;
  testing::internal::CaptureStderr();
  for (int i = 0; i < 6; ++i)
    loaded.push_back(
        LoadAsTile(PutPicture("p" + std::to_string(i) + ".bmp", static_cast<uint8_t>(i + 1))));
  const std::string said = testing::internal::GetCapturedStderr();
  EXPECT_NE(loaded[0], 0);
  EXPECT_NE(loaded[1], 0);
  EXPECT_NE(loaded[2], 0);
  EXPECT_EQ(loaded[4], 0);
  EXPECT_EQ(loaded[5], 0);
  EXPECT_NE(said.find("p5.bmp: the pictures loaded before it fill the memory allowed"),
            std::string::npos)
      << said;
}

}  // namespace
