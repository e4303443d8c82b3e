#pragma once
// The measurements the whole-program tests make on screenshots and game pictures, with the
// meaning ImageMagick gave them when the tests made them through convert and compare:
// a region is clipped to the picture; a colour matches within a fuzz when the root mean
// square of its three channels' differences is at most the fuzz's share of full scale; two
// pictures differ at a pixel when any one channel differs by at least that share.
#include <optional>
#include <string>
#include <vector>

#include "program/pixels/pixel_image.h"

struct Region {
  int width = 0;
  int height = 0;
  int x = 0;
  int y = 0;
};

struct Rgb {
  int r = 0;
  int g = 0;
  int b = 0;
};

// "WIDTHxHEIGHT+X+Y" (offsets may be negative, as "-X"); nothing when malformed.
std::optional<Region> ParseRegion(const std::string& text);
// "R,G,B" of 0 to 255 each.
std::optional<Rgb> ParseColour(const std::string& text);
// "N%" (or a plain N, also a percentage) as a share of full scale, 0 to 1.
std::optional<double> ParseFuzz(const std::string& text);

// The part of REGION inside the picture (empty when none is).
Region ClipRegion(const RgbImage& image, const Region& region);

bool ColourMatches(const uint8_t* pixel, const Rgb& colour, double fuzz);

// The region's mean colour, each channel rounded to the nearest whole value, halves up;
// black for an empty region.
Rgb MeanColour(const RgbImage& image, const Region& region);
long long CountColour(const RgbImage& image, const Region& region, const Rgb& colour, double fuzz);
// Pixels whose grey (Rec. 709 weights on the stored values) is above LEVEL of full scale
// (0 to 1), and those at most at it.
long long CountLight(const RgbImage& image, const Region& region, double level = 0.5);
long long CountDark(const RgbImage& image, const Region& region, double level);
// Columns of the region that hold at least one pixel of the colour.
long long CountColumns(const RgbImage& image, const Region& region, const Rgb& colour, double fuzz);

// A band of rows that each hold at least 3 pixels of a colour: TOP and BOTTOM in the
// picture's rows, PIXELS of the colour in the band.
struct ColourLine {
  int top = 0;
  int bottom = 0;
  long long pixels = 0;
};
std::vector<ColourLine> ColourLines(const RgbImage& image, const Region& region, const Rgb& colour,
                                    double fuzz);

// The COUNT most frequent colours of a picture other than white, most frequent first
// (equal counts in descending order of their "COUNT R,G,B" text).
struct ColourCount {
  long long count = 0;
  Rgb colour;
};
std::vector<ColourCount> CommonColours(const RgbImage& image, size_t count);

// How much of PICTURE shows at (X, Y) of SCREEN: its five commonest colours (above) are
// counted within 2% in the picture's area of the screen, as a percentage of the picture's
// own count of them, rounded down; nothing when the picture has no such colour.
std::optional<long long> PictureShown(const RgbImage& screen, int x, int y,
                                      const RgbImage& picture);

// Pixels of the region that differ between A and B; nothing when the clipped regions differ
// in size.
std::optional<long long> CountChanged(const RgbImage& a, const RgbImage& b, const Region& region,
                                      double fuzz);

// The largest 8-connected patch of the colour within the region: its centre (each
// coordinate rounded to a tenth, then down to a whole pixel) and its area; the first in
// reading order of its top pixel among equals.
struct Blob {
  int x = 0;
  int y = 0;
  long long area = 0;
};
std::optional<Blob> ColourBlob(const RgbImage& image, const Region& region, const Rgb& colour,
                               double fuzz);

// A checksum of the region's pixels and size, to tell whether two regions are alike.
unsigned long long RegionSum(const RgbImage& image, const Region& region);
