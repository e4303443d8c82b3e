// The pixel measurements of the whole-program tests on small pictures. The expected values
// at the edges of each fuzz are the ones ImageMagick gave when the tests measured with it.
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <string>

#include "program/pixels/pixel_measures.h"

namespace {

// Builds a picture of one colour by appending three bytes per pixel in row order, red first; Put
// and the measures index into this layout.
RgbImage Filled(int width, int height, Rgb colour) {
  RgbImage image;
  image.width = width;
  image.height = height;
  for (int i = 0; i < width * height; ++i)
    image.rgb.insert(image.rgb.end(),
                     {static_cast<uint8_t>(colour.r), static_cast<uint8_t>(colour.g),
                      static_cast<uint8_t>(colour.b)});
  return image;
}

// Overwrites the pixel at column X, row Y, whose bytes start at (y × width + x) × 3; in a 4-wide
// picture, pixel (2, 1) starts at byte 18. X and Y must lie inside the picture.
void Put(RgbImage& image, int x, int y, Rgb colour) {
  uint8_t* p = image.rgb.data() + (static_cast<size_t>(y) * image.width + x) * 3;
  p[0] = static_cast<uint8_t>(colour.r);
  p[1] = static_cast<uint8_t>(colour.g);
  p[2] = static_cast<uint8_t>(colour.b);
}

// A picture drawn from rows of text: '#' is COLOUR, anything else black.
RgbImage Drawn(const std::vector<std::string>& rows, Rgb colour) {
  // The width comes from the first row, so the rows are expected to be of equal length; the
  // background is Filled with the default Rgb, which is black.
  RgbImage image = Filled(static_cast<int>(rows[0].size()), static_cast<int>(rows.size()), {});
  for (size_t y = 0; y < rows.size(); ++y)
    for (size_t x = 0; x < rows[y].size(); ++x)
      if (rows[y][x] == '#') Put(image, static_cast<int>(x), static_cast<int>(y), colour);
  return image;
}

// Turns the text's characters into raw bytes, used both as file contents for ParseNetpbm and as
// expected pixel bytes.
std::vector<uint8_t> ShotBytes(const std::string& text) { return {text.begin(), text.end()}; }

TEST(PixelMeasures, ColourMatchesWithinTheFuzzAsTheRootMeanSquareOfTheChannels) {
  struct Case {
    Rgb pixel, colour;
    double fuzz;
    bool matches;
  };
  // The fuzz share times 255 gives the limit: 0.02 gives 5.1 and 0.08 gives 20.4. At 0.08, a
  // difference of 35 in one channel gives 35² / 3 ≈ 408 against 20.4² ≈ 416 and matches, while 36
  // gives 432 and does not.
  const Case cases[] = {
      {{108, 100, 100}, {100, 100, 100}, 0.02, true},  // one channel: 8 / sqrt(3) <= 5.1
      {{109, 100, 100}, {100, 100, 100}, 0.02, false},
      {{105, 105, 105}, {100, 100, 100}, 0.02, true},  // all three: 5 <= 5.1
      {{106, 106, 106}, {100, 100, 100}, 0.02, false},
      {{107, 105, 102}, {100, 100, 100}, 0.02, true},  // 78 against 3 * 5.1 squared
      {{107, 105, 103}, {100, 100, 100}, 0.02, false},
      {{255, 200, 35}, {255, 200, 0}, 0.08, true},
      {{255, 200, 36}, {255, 200, 0}, 0.08, false},
      {{92, 100, 100}, {100, 100, 100}, 0.02, true},   // below the colour as above it
      {{100, 100, 101}, {100, 100, 100}, 0.0, false},  // no fuzz: the colour alone
      {{100, 100, 100}, {100, 100, 100}, 0.0, true},
  };
  for (const Case& c : cases) {
    // Builds only the three bytes that ColourMatches reads; the message names the case when it
    // fails.
    const uint8_t pixel[3] = {static_cast<uint8_t>(c.pixel.r), static_cast<uint8_t>(c.pixel.g),
                              static_cast<uint8_t>(c.pixel.b)};
    EXPECT_EQ(ColourMatches(pixel, c.colour, c.fuzz), c.matches)
        << c.pixel.r << "," << c.pixel.g << "," << c.pixel.b << " against " << c.colour.r << ","
        << c.colour.g << "," << c.colour.b << " at " << c.fuzz;
  }
}

TEST(PixelMeasures, ChangedCountsAPixelWhenAnyChannelReachesTheFuzz) {
  struct Case {
    Rgb a, b;
    double fuzz;
    long long changed;
  };
  // At 0.25 the limit is 63.75, so 64 in one channel counts while 63 in all three does not,
  // because channels are not combined as they are in ColourMatches. At 0.02 the limit is 5.1, so 5
  // is kept and 6 counts. At 0, a difference of one counts and equal pixels do not.
  const Case cases[] = {
      {{0, 0, 0}, {63, 0, 0}, 0.25, 0},        {{0, 0, 0}, {64, 0, 0}, 0.25, 1},
      {{0, 0, 0}, {63, 63, 63}, 0.25, 0},      {{0, 0, 0}, {64, 63, 0}, 0.25, 1},
      {{255, 255, 255}, {201, 0, 0}, 0.25, 1}, {{0, 0, 0}, {5, 5, 5}, 0.02, 0},
      {{0, 0, 0}, {6, 0, 0}, 0.02, 1},         {{9, 9, 9}, {9, 9, 10}, 0.0, 1},
      {{9, 9, 9}, {9, 9, 9}, 0.0, 0},
  };
  for (const Case& c : cases) {
    // Both pictures share the background, so only pixel (2, 1) can differ and the count is 0 or 1.
    RgbImage a = Filled(4, 3, {1, 2, 3}), b = Filled(4, 3, {1, 2, 3});
    Put(a, 2, 1, c.a);
    Put(b, 2, 1, c.b);
    EXPECT_EQ(CountChanged(a, b, {4, 3, 0, 0}, c.fuzz), c.changed)
        << c.b.r << "," << c.b.g << "," << c.b.b << " at " << c.fuzz;
  }
  // Regions cut to different sizes cannot be compared.
  EXPECT_EQ(CountChanged(Filled(4, 3, {}), Filled(3, 3, {}), {4, 3, 0, 0}, 0.1), std::nullopt);
}

TEST(PixelMeasures, LightAndDarkAreTheGreyOfTheStoredValuesAgainstALevel) {
  struct Case {
    Rgb pixel;
    double level;
    long long light;
  };
  // Grey is 0.2126 R + 0.7152 G + 0.0722 B. Pure green gives about 182, above the 127.5 of level
  // 0.5, while pure red gives about 54 and 200,100,50 about 118. At 0.08 the level is 20.4, so
  // grey 20 is dark and 21 is light, and 0,0,80 gives about 5.8.
  const Case cases[] = {
      {{127, 127, 127}, 0.5, 0}, {{128, 128, 128}, 0.5, 1}, {{255, 0, 0}, 0.5, 0},
      {{0, 255, 0}, 0.5, 1},     {{0, 0, 255}, 0.5, 0},     {{200, 100, 50}, 0.5, 0},
      {{100, 200, 50}, 0.5, 1},  {{20, 20, 20}, 0.08, 0},   {{21, 21, 21}, 0.08, 1},
      {{172, 112, 150}, 0.5, 0},  // grey 32768: not above the level, itself a whole step
      {{171, 112, 153}, 0.5, 1},  // grey 32769
      {{0, 0, 80}, 0.08, 0},
  };
  for (const Case& c : cases) {
    const RgbImage image = Filled(3, 2, c.pixel);
    // Regions 2x2+1+0 and 5x5+1+0 clip to the same four pixels of the 3x2 picture, so light and
    // dark at one level split those four between them.
    EXPECT_EQ(CountLight(image, {2, 2, 1, 0}, c.level), c.light * 4)
        << c.pixel.r << "," << c.pixel.g << "," << c.pixel.b << " at " << c.level;
    EXPECT_EQ(CountDark(image, {5, 5, 1, 0}, c.level), (1 - c.light) * 4)
        << c.pixel.r << "," << c.pixel.g << "," << c.pixel.b << " at " << c.level;
  }
}

TEST(PixelMeasures, ColumnsCountThoseHoldingTheColourAnywhere) {
  const Rgb yellow{255, 255, 0};
  // Yellow sits in columns 1, 4 and 5. Row 1 alone holds it only in column 4, and the region
  // starting at column 2, once clipped to the picture, keeps columns 4 and 5.
  const RgbImage image = Drawn({".#..#.", "....#.", ".#...#"}, yellow);
  EXPECT_EQ(CountColumns(image, {6, 3, 0, 0}, yellow, 0.05), 3);
  EXPECT_EQ(CountColumns(image, {6, 1, 0, 1}, yellow, 0.05), 1);
  EXPECT_EQ(CountColumns(image, {9, 9, 2, 0}, yellow, 0.05), 2);
}

TEST(PixelMeasures, RegionsAreCutToThePicture) {
  RgbImage image = Filled(10, 8, {200, 0, 0});
  struct Case {
    std::string region;
    long long count;
  };
  // In the 10x8 picture, 4x4+8+6 keeps columns 8 to 9 and rows 6 to 7, four pixels, and 3x3-1-1
  // keeps columns and rows 0 to 1. A region starting at the right or bottom edge keeps nothing.
  const Case cases[] = {
      {"10x8+0+0", 80}, {"4x4+8+6", 4}, {"100x100+0+0", 80}, {"3x3-1-1", 4},
      {"5x5+10+0", 0},  {"5x5+0+8", 0}, {"0x0+1+1", 0},      {"2x3+4+2", 6},
  };
  for (const Case& c : cases) {
    const std::optional<Region> region = ParseRegion(c.region);
    ASSERT_TRUE(region) << c.region;
    EXPECT_EQ(CountColour(image, *region, {200, 0, 0}, 0.0), c.count) << c.region;
  }
  // A region wholly outside the picture clips to nothing, and the mean of nothing is black.
  const Rgb none = MeanColour(image, *ParseRegion("5x5+20+20"));
  EXPECT_EQ(none.r + none.g + none.b, 0);
  for (const char* wrong : {"", "10x", "x8+0+0", "10x8+", "10x8+0+0+0", "10*8+0+0", "ax8"})
    EXPECT_EQ(ParseRegion(wrong), std::nullopt) << wrong;
}

TEST(PixelMeasures, ColoursAndFuzzesAreReadWhole) {
  EXPECT_EQ(ParseColour("255,200,0")->g, 200);
  // A colour needs exactly three comma-separated values with no spaces, each from 0 to 255; a fuzz
  // needs a share from 0 to 1 with at most one trailing percent sign.
  for (const char* wrong : {"255,200", "256,0,0", "1,2,3,", "1, 2,3", "-1,0,0"})
    EXPECT_EQ(ParseColour(wrong), std::nullopt) << wrong;
  EXPECT_DOUBLE_EQ(*ParseFuzz("8%"), 0.08);
  EXPECT_DOUBLE_EQ(*ParseFuzz("2.5%"), 0.025);
  for (const char* wrong : {"", "%", "8%%", "x", "101%", "-1%"})
    EXPECT_EQ(ParseFuzz(wrong), std::nullopt) << wrong;
}

TEST(PixelMeasures, MeanRoundsEachChannelHalvesUp) {
  RgbImage image = Filled(2, 1, {10, 10, 0});
  Put(image, 1, 0, {11, 13, 255});
  const Rgb mean = MeanColour(image, {2, 1, 0, 0});  // 10.5, 11.5, 127.5
  EXPECT_EQ(mean.r, 11);
  EXPECT_EQ(mean.g, 12);
  EXPECT_EQ(mean.b, 128);
  Put(image, 0, 0, {10, 10, 10});
  Put(image, 1, 0, {10, 10, 10});
  // A one-pixel region returns that pixel's own values, with nothing to round.
  EXPECT_EQ(MeanColour(image, {1, 1, 1, 0}).b, 10);
}

TEST(PixelMeasures, LinesAreBandsOfRowsWithThreePixelsOfTheColour) {
  const Rgb yellow{255, 200, 0};
  // Rows 1 and 2 each hold three yellow pixels and form one band. Row 3 is empty and row 4 holds
  // only two, so rows 5 and 6, with three and four, start a second band.
  const RgbImage image = Drawn({"..........",  // 0
                                ".###......",  // 1
                                "..#.#.#...",  // 2
                                "..........",  // 3
                                "#........#",  // 4: two only
                                "###.......",  // 5
                                "....####..",  // 6
                                ".........."},
                               yellow);
  const std::vector<ColourLine> lines = ColourLines(image, {10, 8, 0, 0}, yellow, 0.08);
  ASSERT_EQ(lines.size(), 2u);
  EXPECT_EQ(lines[0].top, 1);
  EXPECT_EQ(lines[0].bottom, 2);
  EXPECT_EQ(lines[0].pixels, 6);
  EXPECT_EQ(lines[1].top, 5);
  EXPECT_EQ(lines[1].bottom, 6);
  EXPECT_EQ(lines[1].pixels, 7);
  // Rows stay the picture's rows in a region; columns outside it do not count.
  const std::vector<ColourLine> inside = ColourLines(image, {6, 4, 3, 3}, yellow, 0.08);
  // Region 6x4+3+3 spans columns 3 to 8 and rows 3 to 6. Row 4's pixels at columns 0 and 9 and row
  // 5's at columns 0 to 2 fall outside it, leaving row 6's four as the only band.
  ASSERT_EQ(inside.size(), 1u);
  EXPECT_EQ(inside[0].top, 6);
  EXPECT_EQ(inside[0].pixels, 4);
}

TEST(PixelMeasures, CommonColoursLeaveWhiteOutAndRankByCount) {
  // The 16-pixel picture holds 8 white pixels, which are left out, then colours counted 3, 2, 2
  // and 1; asking for three drops the single 1,1,1 pixel.
  RgbImage picture = Filled(4, 4, {255, 255, 255});
  for (int x = 0; x < 3; ++x) Put(picture, x, 0, {10, 20, 30});
  for (int x = 0; x < 2; ++x) Put(picture, x, 1, {9, 0, 0});
  for (int x = 0; x < 2; ++x) Put(picture, x, 2, {40, 0, 0});
  Put(picture, 0, 3, {1, 1, 1});
  const std::vector<ColourCount> common = CommonColours(picture, 3);
  ASSERT_EQ(common.size(), 3u);
  EXPECT_EQ(common[0].count, 3);
  EXPECT_EQ(common[0].colour.b, 30);
  // Equal counts in descending order of their text: "2 9,0,0" before "2 40,0,0".
  EXPECT_EQ(common[1].colour.r, 9);
  EXPECT_EQ(common[2].colour.r, 40);
  // A picture of white alone yields no colours, whatever count is asked for.
  EXPECT_TRUE(CommonColours(Filled(3, 3, {255, 255, 255}), 5).empty());
}

TEST(PixelMeasures, PictureShownIsTheShareOfItsCommonColoursFoundOnScreen) {
  // The picture's non-white colours are blue, four times, and red, once, five pixels in all. The
  // screen copies them at (6, 3), with its blue two off in one channel, well inside 2%.
  RgbImage picture = Filled(4, 2, {255, 255, 255});
  for (int x = 0; x < 4; ++x) Put(picture, x, 0, {0, 0, 200});
  Put(picture, 0, 1, {200, 0, 0});
  RgbImage screen = Filled(20, 10, {0, 100, 0});
  for (int x = 0; x < 4; ++x) Put(screen, 6 + x, 3, {0, 0, 202});  // within 2%
  Put(screen, 6, 4, {200, 0, 0});
  // At (8, 3) the picture's area covers columns 8 to 11, which hold two of the blue pixels but not
  // the red one at (6, 4): 2 of 5 is 40.
  EXPECT_EQ(PictureShown(screen, 6, 3, picture), 100);
  EXPECT_EQ(PictureShown(screen, 8, 3, picture), 40);  // half the blue, none of the red
  EXPECT_EQ(PictureShown(screen, 18, 3, picture), 0);  // the rest of the picture is off screen
  // An all-white picture has no colour to count, so there is no share.
  EXPECT_EQ(PictureShown(screen, 0, 0, Filled(2, 2, {255, 255, 255})), std::nullopt);
}

TEST(PixelMeasures, BlobIsTheLargestEightConnectedPatch) {
  const Rgb hull{90, 160, 220};
  // The left patch of three pixels, (0,0), (1,0) and (1,1), loses to the right patch of eight.
  const RgbImage image = Drawn({"##......", ".#..##..", "....###.", "...#.##.", "........"}, hull);
  // The right patch: (4,1) (5,1) (4,2) (5,2) (6,2) (3,3) diagonal to (4,2), (5,3) (6,3).
  const std::optional<Blob> blob = ColourBlob(image, {8, 5, 0, 0}, hull, 0.03);
  ASSERT_TRUE(blob);
  EXPECT_EQ(blob->area, 8);
  EXPECT_EQ(blob->x, 4);  // 38 / 8 = 4.75
  EXPECT_EQ(blob->y, 2);  // 18 / 8 = 2.25
  // In a region the centre is in the picture's pixels, and patches are cut at its edge.
  const std::optional<Blob> left = ColourBlob(image, {3, 5, 0, 0}, hull, 0.03);
  // Columns 0 to 2 hold only the left patch, so it is the largest there.
  ASSERT_TRUE(left);
  EXPECT_EQ(left->area, 3);
  // Region 5x3+3+1 holds the whole right patch, and its centre stays at 4 in the picture's
  // columns, not 1 in the region's.
  const std::optional<Blob> moved = ColourBlob(image, {5, 3, 3, 1}, hull, 0.03);
  ASSERT_TRUE(moved);
  EXPECT_EQ(moved->area, 8);
  EXPECT_EQ(moved->x, 4);
  EXPECT_EQ(ColourBlob(image, {8, 5, 0, 0}, {0, 255, 0}, 0.03), std::nullopt);
  // A centre that shows as a whole number to a tenth is taken as that number: 74 / 25 = 2.96
  // is 3, not 2.
  const RgbImage tenth = Drawn({"#######.", "#######.", "#######.", ".###.#..", "........"}, hull);
  // The 7-wide rows 0 to 2 and row 3's pixels at columns 1, 2, 3 and 5 join into one patch of 25,
  // since (5, 3) touches (4, 2) and (6, 2) diagonally.
  EXPECT_EQ(ColourBlob(tenth, {8, 5, 0, 0}, hull, 0.03)->x, 3);
}

TEST(PixelMeasures, NetpbmPicturesAreReadWholeOrNotAtAll) {
  // A P6 header may hold a comment line; the six bytes after it are the two pixels as they are.
  const std::optional<RgbImage> ppm = ParseNetpbm(
      ShotBytes("P6\n# made by hand\n2 1\n255\nabcdef"));
  ASSERT_TRUE(ppm);
  EXPECT_EQ(ppm->width, 2);
  EXPECT_EQ(ppm->rgb, ShotBytes("abcdef"));
  // A four-channel PAM picture keeps red, green and blue and drops the fourth byte of each pixel.
  const std::optional<RgbImage> pam = ParseNetpbm(
      ShotBytes("P7\nWIDTH 1\nHEIGHT 2\nDEPTH 4\nMAXVAL 255\nTUPLTYPE RGB_ALPHA\nENDHDR\nabc\x01"
                "def\x02"));
  ASSERT_TRUE(pam);
  EXPECT_EQ(pam->rgb, ShotBytes("abcdef"));
  // A 16-bit grey sample becomes one 8-bit value copied to all three channels: 0x1234 gives 0x12,
  // and the bytes zz give z.
  const std::optional<RgbImage> grey = ParseNetpbm(ShotBytes(
      "P7\nWIDTH 2\nHEIGHT 1\nDEPTH 1\nMAXVAL 65535\nTUPLTYPE GRAYSCALE\nENDHDR\n\x12\x34zz"));
  ASSERT_TRUE(grey);
  EXPECT_EQ(grey->rgb, ShotBytes("\x12\x12\x12zzz"));
  // These are refused: pixel data one byte short or absent, a header on a single line, a P5
  // picture, a negative width, a size far beyond the data, and a PAM depth of 9.
  for (const char* wrong : {"P6\n2 1\n255\nabcde", "P6\n2 1\n255", "P6 2 1", "P5\n1 1\n255\na",
                            "P6\n-2 1\n255\nabcdef", "P6\n99999 99999\n255\nab",
                            "P7\nWIDTH 1\nHEIGHT 1\nDEPTH 9\nMAXVAL 255\nENDHDR\nabcdefghi"})
    EXPECT_EQ(ParseNetpbm(ShotBytes(wrong)), std::nullopt) << wrong;
}

TEST(PixelMeasures, WrittenShotsReadBack) {
  RgbImage image = Filled(3, 2, {1, 2, 3});
  Put(image, 2, 1, {250, 128, 7});
  // The file goes in the system's temporary folder and is removed right after reading, before the
  // assertions on the result.
  const std::string path =
      (std::filesystem::temp_directory_path() / "orbix_pixels_written_shot.ppm").string();
  ASSERT_TRUE(WritePpm(path, image));
  std::string error;
  const std::optional<RgbImage> back = ReadPicture(path, error);
  std::filesystem::remove(path);
  ASSERT_TRUE(back) << error;
  EXPECT_EQ(back->rgb, image.rgb);
  EXPECT_EQ(back->height, 2);
  // Once removed, the file can no longer be read, and a folder that does not exist cannot be
  // written to.
  EXPECT_FALSE(ReadPicture(path, error));
  EXPECT_FALSE(WritePpm("/nonexistent/folder/shot.ppm", image));
}

}  // namespace
