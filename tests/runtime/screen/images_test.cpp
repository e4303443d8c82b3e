/*
 * Tests loading picture files into numbered image surfaces and the rules applied while loading
 * them. Each load takes a number (or -1 for a new handle), a path and a mode. The pixels are
 * stored as 0xAARRGGBB, and a texel matching the key colour gets alpha 0. Mode bit 8 keeps a
 * picture's own alpha instead of keying. SetKeyColour with -1 sets the default for later loads,
 * while an image's number rekeys that image alone. The fixture opens an offscreen screen before
 * each test and closes it afterwards, because CloseDisplay releases every image.
 */
#include "runtime/screen/images.h"

#include <gtest/gtest.h>

#include "case_names.h"
#include "runtime/base/numbered_table.h"
#include "runtime/base/scratch_directory.h"
#include "runtime/base/services.h"
#include "runtime/screen/display.h"
#include "runtime/screen/image_store.h"
#include "runtime/screen/picture_files.h"
#include "runtime/testing/screen_testing.h"

namespace {

using namespace picture_files;

// Black loaded under the default black key becomes 0xFF000000 with alpha cleared, which is 0.
constexpr uint32_t kKeyed = 0;  // alpha 0: the rasterizer skips the texel

// Every test starts with all decoders enabled, a black default key and a 32-bit screen.
class ImagesTest : public ::testing::Test {
 protected:
  void SetUp() override {
    EnableEveryDecoder();
    // -1 sets the default key for later loads. It is set to black both here and in TearDown, so no
    // test inherits another's key.
    SetKeyColour(-1, 0);
    OpenOffscreenScreen(64, 64, 32);
  }
  void TearDown() override {
    SetKeyColour(-1, 0);
    CloseDisplay();
  }

  // Writes into the scratch directory and returns the full path that the loader needs.
  std::string Put(const std::string& name, const std::string& bytes) {
    files_.Put(name, bytes);
    return files_.Path() + name;
  }
  std::string Dir() const { return files_.Path(); }

  ScratchDirectory files_;
};

// Black, red, a translucent green and white, 2 x 2, as 0xAARRGGBB.
const std::vector<uint32_t> kQuad = {0xFF000000, 0xFFFF0000, 0x8000FF00, 0xFFFFFFFF};

TEST_F(ImagesTest, EveryFormatLoadsFromAFile) {
  const std::vector<uint32_t> opaque = {0xFF000000, 0xFFFF0000, 0xFF00FF00, 0xFFFFFFFF};
  std::vector<uint32_t> rgb;
  // The BMP and TGA builders take plain colours, so alpha is stripped here.
  for (uint32_t p : opaque) rgb.push_back(p & 0xFFFFFF);
  // BMP and TGA store each pixel blue first.
  auto bgr = [](uint32_t p) {
    return std::string{static_cast<char>(p & 0xFF), static_cast<char>(p >> 8 & 0xFF),
                       static_cast<char>(p >> 16 & 0xFF)};
  };
  // TGA descriptor 0x20 stores rows top first. MakeTiff returns the path it wrote, so it fits in
  // the same list.
  const std::string files[] = {
      Put("a.bmp", MakeBmp(2, 2, 24, {bgr(rgb[0]) + bgr(rgb[1]), bgr(rgb[2]) + bgr(rgb[3])})),
      Put("a.tga",
          MakeTga(2, 2, 2, 24, 0x20, bgr(rgb[0]) + bgr(rgb[1]) + bgr(rgb[2]) + bgr(rgb[3]))),
      Put("a.png", MakePng(2, 2, opaque, false)),
      MakeTiff(Dir() + "a.tif", 2, 2, opaque, false),
  };
  for (const std::string& file : files) {
    SCOPED_TRACE(file);
    // -1 asks for a fresh handle, and mode 5 keys without keeping alpha.
    int handle = LoadImageSurface(-1, file, 5);
    ASSERT_GE(handle, NumberedTable<Image>::kHandleBase);
    EXPECT_EQ(ImageSurfaceWidth(handle), 2);
    EXPECT_EQ(ImageSurfaceHeight(handle), 2);
    // Black is the default key; the other texels are opaque.
    EXPECT_EQ(FindImage(handle)->pixels,
              (std::vector<uint32_t>{kKeyed, 0xFFFF0000, 0xFF00FF00, 0xFFFFFFFF}));
  }
}

TEST_F(ImagesTest, JpegLoadsCloseToItsColours) {
  // 16 x 8: a red block beside a blue block, so compression keeps each colour clean.
  std::vector<uint32_t> rgb(16 * 8);
  // The blocks are 8 x 8 each, matching JPEG's 8 x 8 blocks, so no block mixes red and blue.
  for (int y = 0; y < 8; ++y)
    for (int x = 0; x < 16; ++x) rgb[y * 16 + x] = x < 8 ? 0xFF0000 : 0x0000FF;
  int handle = LoadImageSurface(-1, Put("a.jpg", MakeJpeg(16, 8, rgb)), 5);
  ASSERT_NE(handle, 0);
  ASSERT_EQ(ImageSurfaceWidth(handle), 16);
  ASSERT_EQ(ImageSurfaceHeight(handle), 8);
  // Allows each channel, alpha included, to differ by at most 8.
  auto near = [](uint32_t a, uint32_t b) {
    for (int shift = 0; shift < 32; shift += 8)
      if (std::abs(int(a >> shift & 0xFF) - int(b >> shift & 0xFF)) > 8) return false;
    return true;
  };
  // Pixel (2, 2) lies inside the red block and (13, 5) inside the blue one.
  EXPECT_PRED2(near, FindImage(handle)->pixels[2 * 16 + 2], 0xFFFF0000u);
  EXPECT_PRED2(near, FindImage(handle)->pixels[5 * 16 + 13], 0xFF0000FFu);
}

TEST_F(ImagesTest, AlphaIsKeptOnlyWithModeBit8OnA32BitPicture) {
  std::string png32 = Put("alpha.png", MakePng(2, 2, kQuad, true));
  std::string png24 = Put("plain.png", MakePng(2, 2, kQuad, false));

  // Mode 5: the alpha channel is dropped and the black key decides instead.
  int keyed = LoadImageSurface(-1, png32, 5);
  ASSERT_NE(keyed, 0);
  EXPECT_FALSE(FindImage(keyed)->alphaChannel);
  EXPECT_EQ(FindImage(keyed)->pixels,
            (std::vector<uint32_t>{kKeyed, 0xFFFF0000, 0xFF00FF00, 0xFFFFFFFF}));

  // Mode 13 is 5 with bit 8 set, so the picture's alpha is kept exactly and the key is not
  // applied.
  int blended = LoadImageSurface(-1, png32, 13);
  ASSERT_NE(blended, 0);
  EXPECT_TRUE(FindImage(blended)->alphaChannel);
  EXPECT_EQ(FindImage(blended)->mode, 13);
  EXPECT_EQ(FindImage(blended)->pixels, kQuad);

  // A picture without alpha cannot honour bit 8: the bit is dropped from its mode.
  int plain = LoadImageSurface(-1, png24, 12);
  // Mode 12 is 4 plus bit 8. With no alpha in the file, 12 becomes 4.
  ASSERT_NE(plain, 0);
  EXPECT_FALSE(FindImage(plain)->alphaChannel);
  EXPECT_EQ(FindImage(plain)->mode, 4);
}

// Every format that can carry alpha keeps it with mode bit 8, and loses it (keyed) without.
TEST_F(ImagesTest, EveryFormatWithAlphaKeepsItWithModeBit8) {
  // Pixel bytes in blue, green, red, alpha order.
  auto bgra = [](uint32_t p) {
    return std::string{static_cast<char>(p & 0xFF), static_cast<char>(p >> 8 & 0xFF),
                       static_cast<char>(p >> 16 & 0xFF), static_cast<char>(p >> 24)};
  };
  // TGA descriptor 0x28 marks rows top first with 8 alpha bits. The BMP is top-down with
  // compression 6 and red, green, blue and alpha masks.
  const std::string files[] = {
      Put("a.png", MakePng(2, 2, kQuad, true)),
      MakeTiff(Dir() + "a.tif", 2, 2, kQuad, true),
      Put("a.tga", MakeTga(2, 2, 2, 32, 0x28,
                           bgra(kQuad[0]) + bgra(kQuad[1]) + bgra(kQuad[2]) + bgra(kQuad[3]))),
      Put("a.bmp",
          MakeBmp(2, 2, 32, {bgra(kQuad[0]) + bgra(kQuad[1]), bgra(kQuad[2]) + bgra(kQuad[3])}, {},
                  true, 6, {0xFF0000, 0xFF00, 0xFF, 0xFF000000})),
  };
  for (const std::string& file : files) {
    SCOPED_TRACE(file);
    int blended = LoadImageSurface(-1, file, 13);
    ASSERT_NE(blended, 0);
    EXPECT_TRUE(FindImage(blended)->alphaChannel);
    EXPECT_EQ(FindImage(blended)->pixels, kQuad);
    // The same file loaded again with mode 5 drops alpha and falls back to the black key.
    int keyed = LoadImageSurface(-1, file, 5);
    ASSERT_NE(keyed, 0);
    EXPECT_FALSE(FindImage(keyed)->alphaChannel);
    EXPECT_EQ(FindImage(keyed)->pixels,
              (std::vector<uint32_t>{kKeyed, 0xFFFF0000, 0xFF00FF00, 0xFFFFFFFF}));
  }
}

struct KeyCase {
  int depth;
  // Stored in the BMP as blue, green, red.
  uint32_t pictureRgb;  // 0x00RRGGBB
  // Whether the loaded texel should get alpha 0.
  bool keyed;
};

class KeyAtDepth : public ImagesTest, public ::testing::WithParamInterface<KeyCase> {};

// White is the key; a colour is keyed when it differs from white only in the bits the
// configured depth drops.
TEST_P(KeyAtDepth, ComparesAfterReductionToTheDepth) {
  const KeyCase& c = GetParam();
  OpenOffscreenScreen(64, 64, c.depth);
  SetKeyColour(-1, PackColour(255, 255, 255));
  std::string pixel{static_cast<char>(c.pictureRgb & 0xFF),
                    static_cast<char>(c.pictureRgb >> 8 & 0xFF),
                    static_cast<char>(c.pictureRgb >> 16 & 0xFF)};
  int handle = LoadImageSurface(-1, Put("p.bmp", MakeBmp(1, 1, 24, {pixel})), 5);
  ASSERT_NE(handle, 0);
  // The top byte is alpha: 0 when keyed, 0xFF when shown.
  EXPECT_EQ(FindImage(handle)->pixels[0] >> 24, c.keyed ? 0u : 0xFFu);
}

// Joins the colour, the depth and the expected outcome into each case's test name.
std::string KeyCaseName(const ::testing::TestParamInfo<KeyCase>& info) {
  const KeyCase& c = info.param;
  return ColourName(c.pictureRgb) + "At" + NumberName(c.depth) + "Bits" +
         (c.keyed ? "Keyed" : "Shown");
}

// At 16 bits, red and blue keep 5 bits and green 6. 0xF8FCF8 matches white in all kept bits and is
// keyed, while 0xF8F8F8 differs in green's sixth bit and is shown. At 15 bits green keeps 5 bits,
// so 0xF8F8F8 is keyed.
INSTANTIATE_TEST_SUITE_P(
    Images, KeyAtDepth,
    ::testing::Values(KeyCase{16, 0xFFFFFF, true}, KeyCase{16, 0xF8FCF8, true},  // near white
                      KeyCase{16, 0xFBFDFE, true},
                      KeyCase{16, 0xF8F8F8, false},  // green keeps 6 bits
                      KeyCase{16, 0xF7FFFF, false}, KeyCase{15, 0xF8F8F8, true},
                      KeyCase{15, 0xF7FFFF, false}, KeyCase{32, 0xFFFFFF, true},
                      KeyCase{32, 0xFEFFFF, false}, KeyCase{8, 0xF8FCF8, false}),  // 8 counts as 32
    KeyCaseName);

TEST_F(ImagesTest, KeyColourOfOneImageOrOfLaterLoads) {
  // Two pixels, black and then red (bytes blue, green, red).
  std::string bmp = Put("k.bmp", MakeBmp(2, 1, 24, {std::string("\0\0\0\0\0\xFF", 6)}));
  int first = LoadImageSurface(-1, bmp, 5);
  int second = LoadImageSurface(-1, bmp, 5);
  ASSERT_TRUE(first && second);

  // Rekeys an already loaded image from its original colours: black gets its alpha back, and red
  // is cleared to 0x00FF0000.
  SetKeyColour(first, PackColour(255, 0, 0));  // red keyed, black shown again
  EXPECT_EQ(FindImage(first)->pixels, (std::vector<uint32_t>{0xFF000000, 0x00FF0000}));
  EXPECT_EQ(FindImage(first)->keyColour, 0xFFu);
  // The second load of the same file keeps the default black key.
  EXPECT_EQ(FindImage(second)->pixels, (std::vector<uint32_t>{0x00000000, 0xFFFF0000}));

  // Changing the default leaves images already loaded as they are.
  SetKeyColour(-1, PackColour(255, 0, 0));  // the default changes later loads only
  EXPECT_EQ(FindImage(second)->pixels[0], 0x00000000u);
  int third = LoadImageSurface(-1, bmp, 5);
  EXPECT_EQ(FindImage(third)->pixels, (std::vector<uint32_t>{0xFF000000, 0x00FF0000}));
}

TEST_F(ImagesTest, KeyColourLeavesAnAlphaChannelAlone) {
  // Mode 13 keeps the PNG's own alpha.
  int handle = LoadImageSurface(-1, Put("alpha.png", MakePng(2, 2, kQuad, true)), 13);
  ASSERT_NE(handle, 0);
  // The key colour is recorded but does not touch the pixels of an image with an alpha channel.
  SetKeyColour(handle, PackColour(255, 0, 0));
  EXPECT_EQ(FindImage(handle)->pixels, kQuad);
  EXPECT_EQ(FindImage(handle)->keyColour, 0xFFu);
}

TEST_F(ImagesTest, NumbersHandlesAndMissingImages) {
  std::string bmp = Put("n.bmp", MakeBmp(3, 1, 24, {std::string(9, '\x40')}));
  // When a number is given, success returns 1 rather than a handle, and the image is found by that
  // number.
  EXPECT_EQ(LoadImageSurface(7, bmp, 5), 1);
  EXPECT_EQ(ImageSurfaceWidth(7), 3);
  EXPECT_EQ(ImageSurfaceHeight(7), 1);
  // Number 8 and -1 name no image, so their sizes read 0.
  EXPECT_EQ(ImageSurfaceWidth(8), 0);
  EXPECT_EQ(ImageSurfaceHeight(-1), 0);
  SetKeyColour(8, 0);  // a missing image: nothing happens
  EXPECT_EQ(LoadImageSurface(-1, Dir() + "missing.bmp", 5), 0);
  EXPECT_EQ(LoadImageSurface(-1, Dir(), 5), 0);  // a directory is not a picture
  EXPECT_EQ(LoadImageSurface(-1, Put("text.txt", "not a picture at all"), 5), 0);
}

TEST_F(ImagesTest, WindowsStylePathsFindTheFile) {
  files_.MakeDirectory("gfx");
  Put("gfx/tile.bmp", MakeBmp(1, 1, 24, {"abc"}));
  // Backslashes and differences in case still reach gfx/tile.bmp.
  EXPECT_NE(LoadImageSurface(-1, Dir() + "GFX\\Tile.BMP", 5), 0);
}

TEST_F(ImagesTest, OnlyEnabledDecodersReadTheirFormats) {
  std::string png = Put("r.png", MakePng(1, 1, {0xFFFF0000}, false));
  std::string bmp = Put("r.bmp", MakeBmp(1, 1, 24, {"abc"}));
  // Clears every decoder; only the built-in bitmap reader is left.
  ResetDecoderRegistry();
  EXPECT_EQ(LoadImageSurface(-1, png, 5), 0);
  EXPECT_NE(LoadImageSurface(-1, bmp, 5), 0);  // bitmaps need no decoder
  EnablePngDecoder();
  // Enabling the PNG decoder twice is harmless; the load below still succeeds.
  EnablePngDecoder();
  EXPECT_NE(LoadImageSurface(-1, png, 5), 0);
}

TEST_F(ImagesTest, CloseDisplayReleasesTheImages) {
  int handle = LoadImageSurface(-1, Put("c.bmp", MakeBmp(1, 1, 24, {"abc"})), 5);
  ASSERT_NE(handle, 0);
  // Closing the display releases every image, so the handle no longer finds one.
  CloseDisplay();
  EXPECT_EQ(FindImage(handle), nullptr);
}

}  // namespace
