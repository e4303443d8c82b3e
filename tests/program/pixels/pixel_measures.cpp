/*
 * Measures taken on RgbImage screenshots, together with parsers for the region, colour and fuzz
 * arguments they take. Each measure first clips its region with ClipRegion, so a region partly or
 * wholly off the picture is allowed, and an empty one gives zero counts. ColourMatches decides the
 * colour test for CountColour, CountColumns, ColourLines and ColourBlob. Several computations
 * follow ImageMagick's arithmetic, as their comments say. A fuzz is a fraction from 0 to 1, as
 * ParseFuzz returns it.
 */
#include "program/pixels/pixel_measures.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <map>

namespace {

// Reads digits from AT, with an optional sign, and moves AT past them. At most nine digits are
// read and a tenth fails the parse, so the value always fits an int; reading no digit also fails.
// Example: "12x" gives 12, with AT left on the x.
bool ParseInt(const std::string& text, size_t& at, int& value, bool allowSign) {
  bool negative = false;
  if (allowSign && at < text.size() && (text[at] == '+' || text[at] == '-')) {
    negative = text[at] == '-';
    ++at;
  }
  const size_t start = at;
  long long v = 0;
  while (at < text.size() && text[at] >= '0' && text[at] <= '9' && at - start < 9)
    v = v * 10 + (text[at++] - '0');
  if (at == start || (at < text.size() && text[at] >= '0' && text[at] <= '9')) return false;
  value = static_cast<int>(negative ? -v : v);
  return true;
}

// Visits every pixel of the clipped region.
template <typename Visit>
void ForEachPixel(const RgbImage& image, const Region& region, Visit visit) {
  const Region r = ClipRegion(image, region);
  for (int y = r.y; y < r.y + r.height; ++y) {
    const uint8_t* p = image.At(r.x, y);
    for (int x = r.x; x < r.x + r.width; ++x, p += 3) visit(x, y, p);
  }
}

}  // namespace

// Parses a geometry such as 100x50+10-5: an unsigned width and height, then optionally x and after
// it y, each with its own sign. "100x50" leaves x and y as Region starts them, and a missing sign
// before x or y fails the parse.
std::optional<Region> ParseRegion(const std::string& text) {
  Region region;
  size_t at = 0;
  if (!ParseInt(text, at, region.width, false) || at >= text.size() || text[at++] != 'x' ||
      !ParseInt(text, at, region.height, false))
    return std::nullopt;
  if (at < text.size() && (text[at] != '+' && text[at] != '-')) return std::nullopt;
  if (at < text.size() && !ParseInt(text, at, region.x, true)) return std::nullopt;
  if (at < text.size() && !ParseInt(text, at, region.y, true)) return std::nullopt;
  if (at != text.size()) return std::nullopt;
  return region;
}

// Three numbers from 0 to 255 separated by commas and nothing else: "255,0,0" parses, while "255,
// 0,0" and "256,0,0" do not.
std::optional<Rgb> ParseColour(const std::string& text) {
  int channel[3];
  size_t at = 0;
  for (int c = 0; c < 3; ++c) {
    if (c > 0 && (at >= text.size() || text[at++] != ',')) return std::nullopt;
    if (!ParseInt(text, at, channel[c], false) || channel[c] > 255) return std::nullopt;
  }
  if (at != text.size()) return std::nullopt;
  return Rgb{channel[0], channel[1], channel[2]};
}

// A percent with or without its sign: "5" and "5%" both give 0.05. The negated range test also
// rejects NaN.
std::optional<double> ParseFuzz(const std::string& text) {
  if (text.empty()) return std::nullopt;
  char* end = nullptr;
  const double percent = std::strtod(text.c_str(), &end);
  if (end == text.c_str() || !(*end == '\0' || (*end == '%' && end[1] == '\0')))
    return std::nullopt;
  if (!(percent >= 0 && percent <= 100)) return std::nullopt;
  return percent / 100;
}

// The sums are in long long so that x + width cannot overflow int. Region's order is width,
// height, x, y, and a region with no overlap becomes all zeros.
Region ClipRegion(const RgbImage& image, const Region& region) {
  const long long left = std::max(0, region.x), top = std::max(0, region.y);
  const long long right = std::min<long long>(image.width, 0LL + region.x + region.width);
  const long long bottom = std::min<long long>(image.height, 0LL + region.y + region.height);
  if (right <= left || bottom <= top) return Region{0, 0, 0, 0};
  return Region{static_cast<int>(right - left), static_cast<int>(bottom - top),
                static_cast<int>(left), static_cast<int>(top)};
}

bool ColourMatches(const uint8_t* pixel, const Rgb& colour, double fuzz) {
  // Within the fuzz when the squared differences, averaged over the channels, are at most
  // the fuzz squared (on a 0..255 scale); a fuzz of 0 takes the colour alone.
  const int dr = pixel[0] - colour.r, dg = pixel[1] - colour.g, db = pixel[2] - colour.b;
  // Example: a fuzz of 0.02 gives a limit of 5.1, so the squared sum may reach 3 x 26.01 = 78.03.
  // A pixel off by 5 in each channel (75) matches; one off by 9 in a single channel (81) does not.
  // With a fuzz of 0 the floor term is far below 1, so only an exact match counts.
  const double limit = fuzz * 255;
  return dr * dr + dg * dg + db * db <= 3 * std::max(limit * limit, 0.5 / (257.0 * 257.0));
}

Rgb MeanColour(const RgbImage& image, const Region& region) {
  long long sum[3] = {0, 0, 0}, n = 0;
  ForEachPixel(image, region, [&](int, int, const uint8_t* p) {
    sum[0] += p[0];
    sum[1] += p[1];
    sum[2] += p[2];
    ++n;
  });
  if (n == 0) return Rgb{};
  // Rounds halves up: a sum of 5 over 2 pixels gives (10 + 2) / 4 = 3.
  auto rounded = [n](long long s) { return static_cast<int>((2 * s + n) / (2 * n)); };
  return Rgb{rounded(sum[0]), rounded(sum[1]), rounded(sum[2])};
}

long long CountColour(const RgbImage& image, const Region& region, const Rgb& colour, double fuzz) {
  long long n = 0;
  ForEachPixel(image, region,
               [&](int, int, const uint8_t* p) { n += ColourMatches(p, colour, fuzz); });
  return n;
}

namespace {

// The grey of a pixel on a 16-bit scale, rounded to a whole step, as ImageMagick's
// conversion to grey made it.
double Grey16(const uint8_t* p) {
  // The weights add up to 1, so white gives 257 x 255 = 65535.
  return std::floor(257.0 * (0.212656 * p[0] + 0.715158 * p[1] + 0.072186 * p[2]) + 0.5);
}

}  // namespace

long long CountLight(const RgbImage& image, const Region& region, double level) {
  long long n = 0;
  // The level too is a whole step: half of the scale is 32768, and a grey of 32768 is not above.
  const double threshold = std::floor(level * 65535 + 0.5);
  ForEachPixel(image, region, [&](int, int, const uint8_t* p) { n += Grey16(p) > threshold; });
  return n;
}

long long CountDark(const RgbImage& image, const Region& region, double level) {
  const Region r = ClipRegion(image, region);
  // The clipped area less the light pixels, so a pixel exactly at the threshold counts as dark.
  return static_cast<long long>(r.width) * r.height - CountLight(image, region, level);
}

long long CountColumns(const RgbImage& image, const Region& region, const Rgb& colour,
                       double fuzz) {
  const Region r = ClipRegion(image, region);
  // One flag per clipped column; the result is the number of columns holding at least one matching
  // pixel.
  std::vector<uint8_t> seen(static_cast<size_t>(r.width));
  ForEachPixel(image, region, [&](int x, int, const uint8_t* p) {
    if (ColourMatches(p, colour, fuzz)) seen[static_cast<size_t>(x - r.x)] = 1;
  });
  return std::count(seen.begin(), seen.end(), 1);
}

std::vector<ColourLine> ColourLines(const RgbImage& image, const Region& region, const Rgb& colour,
                                    double fuzz) {
  const Region r = ClipRegion(image, region);
  std::vector<ColourLine> lines;
  bool open = false;
  for (int y = r.y; y < r.y + r.height; ++y) {
    long long n = 0;
    const uint8_t* p = image.At(r.x, y);
    for (int x = 0; x < r.width; ++x, p += 3) n += ColourMatches(p, colour, fuzz);
    // A row needs at least three matching pixels. A row with fewer ends the current line, since
    // the next row no longer follows that line's bottom.
    if (n < 3) continue;
    if (open && lines.back().bottom == y - 1) {
      lines.back().bottom = y;
      lines.back().pixels += n;
    } else {
      lines.push_back(ColourLine{y, y, n});
      open = true;
    }
  }
  return lines;
}

std::vector<ColourCount> CommonColours(const RgbImage& image, size_t count) {
  std::map<uint32_t, long long> histogram;
  for (size_t i = 0; i + 2 < image.rgb.size(); i += 3)
    ++histogram[uint32_t{image.rgb[i]} << 16 | uint32_t{image.rgb[i + 1]} << 8 | image.rgb[i + 2]];
  // White is left out of the ranking.
  histogram.erase(0xFFFFFFu);
  std::vector<std::pair<std::string, ColourCount>> sorted;
  for (const auto& [key, n] : histogram) {
    const Rgb colour{static_cast<int>(key >> 16), static_cast<int>(key >> 8 & 255),
                     static_cast<int>(key & 255)};
    char text[64];
    std::snprintf(text, sizeof text, "%lld %d,%d,%d", n, colour.r, colour.g, colour.b);
    sorted.push_back({text, ColourCount{n, colour}});
  }
  // Most pixels come first. Ties go by the text "count r,g,b" in descending order of its
  // characters, so 9,0,0 comes before 10,0,0.
  std::sort(sorted.begin(), sorted.end(), [](const auto& a, const auto& b) {
    if (a.second.count != b.second.count) return a.second.count > b.second.count;
    return a.first > b.first;
  });
  std::vector<ColourCount> common;
  for (size_t i = 0; i < sorted.size() && i < count; ++i) common.push_back(sorted[i].second);
  return common;
}

std::optional<long long> PictureShown(const RgbImage& screen, int x, int y,
                                      const RgbImage& picture) {
  const Region area{picture.width, picture.height, x, y};
  long long found = 0, expected = 0;
  // Takes the picture's five commonest colours other than white and counts matches of each, at a
  // fuzz of 0.02, in the picture-sized area at (x, y) of the screen. The result is the found share
  // in whole percent, rounded down, or nothing when the picture holds no pixel other than white.
  for (const ColourCount& common : CommonColours(picture, 5)) {
    expected += common.count;
    found += CountColour(screen, area, common.colour, 0.02);
  }
  if (expected == 0) return std::nullopt;
  return found * 100 / expected;
}

std::optional<long long> CountChanged(const RgbImage& a, const RgbImage& b, const Region& region,
                                      double fuzz) {
  const Region ra = ClipRegion(a, region), rb = ClipRegion(b, region);
  // The two clipped regions must be the same size, or there is nothing to compare.
  if (ra.width != rb.width || ra.height != rb.height) return std::nullopt;
  // A channel differs when its difference, squared, reaches the fuzz squared (16-bit scale).
  const double limit = std::max(fuzz * 65535, std::sqrt(0.5));
  long long n = 0;
  for (int y = 0; y < ra.height; ++y) {
    const uint8_t* p = a.At(ra.x, ra.y + y);
    const uint8_t* q = b.At(rb.x, rb.y + y);
    for (int i = 0; i < ra.width * 3; i += 3) {
      bool differs = false;
      for (int c = 0; c < 3; ++c) {
        const double d = 257.0 * (p[i + c] - q[i + c]);
        differs = differs || d * d >= limit * limit;
      }
      n += differs;
    }
  }
  return n;
}

std::optional<Blob> ColourBlob(const RgbImage& image, const Region& region, const Rgb& colour,
                               double fuzz) {
  const Region r = ClipRegion(image, region);
  const size_t w = static_cast<size_t>(r.width), h = static_cast<size_t>(r.height);
  std::vector<uint8_t> mask(w * h);
  for (size_t y = 0; y < h; ++y)
    for (size_t x = 0; x < w; ++x)
      mask[y * w + x] = ColourMatches(
          image.At(r.x + static_cast<int>(x), r.y + static_cast<int>(y)), colour, fuzz);
  // Flood fill from each unvisited pixel of the colour, in reading order.
  std::vector<uint8_t> seen(w * h);
  std::vector<size_t> stack;
  std::optional<Blob> best;
  for (size_t start = 0; start < w * h; ++start) {
    if (!mask[start] || seen[start]) continue;
    long long area = 0, sumX = 0, sumY = 0;
    seen[start] = 1;
    stack.push_back(start);
    while (!stack.empty()) {
      const size_t at = stack.back();
      stack.pop_back();
      const long long x = static_cast<long long>(at % w), y = static_cast<long long>(at / w);
      ++area;
      sumX += x;
      sumY += y;
      // Neighbours include the diagonals, so pixels that touch at a corner join one blob.
      for (long long ny = y - 1; ny <= y + 1; ++ny)
        for (long long nx = x - 1; nx <= x + 1; ++nx) {
          if (nx < 0 || ny < 0 || nx >= static_cast<long long>(w) ||
              ny >= static_cast<long long>(h))
            continue;
          const size_t next = static_cast<size_t>(ny) * w + static_cast<size_t>(nx);
          if (mask[next] && !seen[next]) {
            seen[next] = 1;
            stack.push_back(next);
          }
        }
    }
    // Only a larger area replaces the best, so among blobs of equal size the first in reading
    // order is kept.
    if (best && area <= best->area) continue;
    // The centre as ImageMagick printed it, to a tenth, then cut to a whole pixel.
    auto centre = [area](long long sum, int offset) {
      char text[32];
      std::snprintf(text, sizeof text, "%.1f",
                    static_cast<double>(sum) / static_cast<double>(area));
      // Example: an area of 3 and a sum of 5 print as 1.7; with an offset of 10 that is 11.7,
      // which is cut to 11.
      return static_cast<int>(std::strtod(text, nullptr) + offset);
    };
    best = Blob{centre(sumX, r.x), centre(sumY, r.y), area};
  }
  return best;
}

unsigned long long RegionSum(const RgbImage& image, const Region& region) {
  // FNV-1a over the clipped size and the pixels.
  unsigned long long hash = 14695981039346656037ull;
  auto add = [&hash](uint8_t byte) { hash = (hash ^ byte) * 1099511628211ull; };
  const Region r = ClipRegion(image, region);
  // The width and height go in first, four bytes each with the low byte first, so the same pixel
  // bytes in a 2x3 and a 3x2 region hash differently.
  for (int v : {r.width, r.height})
    for (int shift = 0; shift < 32; shift += 8) add(static_cast<uint8_t>(v >> shift));
  ForEachPixel(image, region, [&](int, int, const uint8_t* p) {
    add(p[0]);
    add(p[1]);
    add(p[2]);
  });
  return hash;
}
