/*
 * Draws each picture of the new game in code. A Canvas starts fully clear and covers shapes given
 * as inside-tests, sampling each pixel 4 x 4 times so that edges get a partial alpha. Rectangles,
 * ellipses, triangles and 5 x 7 letters are all built on Cover. Each picture function makes one
 * canvas and draws its shapes in order, later ones over earlier ones, then takes the finished
 * ArtPicture; DrawNewGameArt collects them all. Pictures are found later by their file name, not
 * by their place in the list.
 */
#include "app/new_game_art.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <functional>
#include <numbers>

namespace {

constexpr uint32_t kClear = 0x00FFFFFF;  // white, alpha 0: keyed out either way

struct Rgb {
  int r, g, b;
};

// A picture with shapes covered by 4 x 4 samples a pixel; a partly covered pixel takes the
// shape's colour with a partial alpha (never a blend with white, which would show as a pale
// fringe where white is keyed out instead).
class Canvas {
 public:
  Canvas(std::string file, int width, int height)
      : picture_{std::move(file), width, height,
                 std::vector<uint32_t>(static_cast<size_t>(width) * height, kClear)} {}

  // Only pixels of the box (x0, y0) to (x1, y1) are looked at.
  void Cover(Rgb colour, const std::function<bool(double, double)>& inside, double x0 = -1e9,
             double y0 = -1e9, double x1 = 1e9, double y1 = 1e9) {
    // The box is widened to whole pixels with floor and ceil, so a pixel the shape only partly
    // touches is still sampled. It is also clamped to the picture, so a box may run off the edges.
    // The default box means the whole picture.
    const int left = std::max(0, static_cast<int>(std::floor(x0)));
    const int top = std::max(0, static_cast<int>(std::floor(y0)));
    const int right = std::min(picture_.width, static_cast<int>(std::ceil(x1)));
    const int bottom = std::min(picture_.height, static_cast<int>(std::ceil(y1)));
    for (int y = top; y < bottom; ++y) {
      for (int x = left; x < right; ++x) {
        int hits = 0;
        // The samples sit a quarter pixel apart, from x + 0.125 to x + 0.875, so none lies on a
        // pixel edge.
        for (int sy = 0; sy < 4; ++sy)
          for (int sx = 0; sx < 4; ++sx)
            if (inside(x + (sx + 0.5) / 4, y + (sy + 0.5) / 4)) ++hits;
        // Alpha scales with the share of samples hit: 16 of 16 gives 255, 8 gives 127 and 1 gives
        // 15. A pixel with no hit is left as it was.
        if (hits > 0) Put(x, y, colour, hits * 255 / 16);
      }
    }
  }

  void Rect(double x0, double y0, double x1, double y1, Rgb c) {
    // The half-open bounds mean touching rectangles share no pixel: Rect(0, 0, 2, 2) fully covers
    // exactly four pixels.
    Cover(
        c, [=](double x, double y) { return x >= x0 && x < x1 && y >= y0 && y < y1; }, x0, y0, x1,
        y1);
  }
  void Ellipse(double cx, double cy, double rx, double ry, Rgb c) {
    Cover(
        c,
        [=](double x, double y) {
          // The point is scaled into a unit circle, so it is inside when its scaled distance from
          // the centre is at most 1.
          const double dx = (x - cx) / rx, dy = (y - cy) / ry;
          return dx * dx + dy * dy <= 1.0;
        },
        cx - rx, cy - ry, cx + rx, cy + ry);
  }
  void Triangle(double ax, double ay, double bx, double by, double cx, double cy, Rgb c) {
    Cover(
        c,
        [=](double x, double y) {
          // Each d tells which side of one edge the point lies on. The point is inside when no two
          // of them have opposite signs, which works for either winding; a point on an edge counts
          // as inside.
          const double d1 = (x - bx) * (ay - by) - (ax - bx) * (y - by);
          const double d2 = (x - cx) * (by - cy) - (bx - cx) * (y - cy);
          const double d3 = (x - ax) * (cy - ay) - (cx - ax) * (y - ay);
          const bool negative = d1 < 0 || d2 < 0 || d3<0, positive = d1> 0 || d2 > 0 || d3 > 0;
          return !(negative && positive);
        },
        std::min({ax, bx, cx}), std::min({ay, by, cy}), std::max({ax, bx, cx}),
        std::max({ay, by, cy}));
  }
  // A vertical gradient over the whole picture, opaque.
  void Gradient(Rgb top, Rgb bottom) {
    for (int y = 0; y < picture_.height; ++y) {
      // t runs from 0 on the top row to 1 on the bottom one, so both end colours are reached
      // exactly, and a one-row picture takes the top colour. With 64 rows, row 32 gets t of about
      // 0.508.
      const double t = picture_.height > 1 ? static_cast<double>(y) / (picture_.height - 1) : 0;
      const Rgb c{static_cast<int>(top.r + (bottom.r - top.r) * t),
                  static_cast<int>(top.g + (bottom.g - top.g) * t),
                  static_cast<int>(top.b + (bottom.b - top.b) * t)};
      for (int x = 0; x < picture_.width; ++x) Put(x, y, c, 255);
    }
  }
  void Text(const std::string& text, int x, int y, int scale, Rgb c);
  int TextWidth(const std::string& text, int scale) const {
    // Each letter advances 6 * scale (five columns and a gap), and the gap after the last letter
    // is dropped. "QUIT" at scale 3 is 4 * 18 - 3 = 69 pixels wide.
    return text.empty() ? 0 : static_cast<int>(text.size()) * 6 * scale - scale;
  }

  // Moves the picture out and leaves the canvas without it, so call it once, after the last shape.
  ArtPicture Take() { return std::move(picture_); }

 private:
  void Put(int x, int y, Rgb c, int alpha) {
    // Pure white would be keyed out where alpha is not used.
    if (c.r >= 255 && c.g >= 255 && c.b >= 255) c.b = 250;
    uint32_t& p = picture_.argb[static_cast<size_t>(y) * picture_.width + x];
    const int under = static_cast<int>(p >> 24);
    // The pixel keeps the higher of the new alpha and the alpha already under it, and the colour
    // is replaced, not mixed. A shape drawn over an opaque one therefore stays opaque, and an edge
    // over clear pixels keeps its partial alpha.
    const int a = std::max(alpha, under);
    p = static_cast<uint32_t>(a) << 24 | static_cast<uint32_t>(std::clamp(c.r, 0, 255)) << 16 |
        static_cast<uint32_t>(std::clamp(c.g, 0, 255)) << 8 |
        static_cast<uint32_t>(std::clamp(c.b, 0, 255));
  }

  ArtPicture picture_;
};

// A 5 x 7 pixel font of the letters the pictures use; each row's bits from the left.
struct Glyph {
  char letter;
  // rows[0] is the top row. Text tests bit 16 for the leftmost column, down to bit 1 for the
  // fifth.
  uint8_t rows[7];
};
constexpr Glyph kGlyphs[] = {
    {'A', {14, 17, 17, 31, 17, 17, 17}}, {'B', {30, 17, 17, 30, 17, 17, 30}},
    {'C', {14, 17, 16, 16, 16, 17, 14}}, {'D', {30, 17, 17, 17, 17, 17, 30}},
    {'E', {31, 16, 16, 30, 16, 16, 31}}, {'G', {14, 17, 16, 23, 17, 17, 15}},
    {'I', {14, 4, 4, 4, 4, 4, 14}},      {'K', {17, 18, 20, 24, 20, 18, 17}},
    {'L', {16, 16, 16, 16, 16, 16, 31}}, {'M', {17, 27, 21, 21, 17, 17, 17}},
    {'N', {17, 25, 21, 19, 17, 17, 17}}, {'O', {14, 17, 17, 17, 17, 17, 14}},
    {'P', {30, 17, 17, 30, 16, 16, 16}}, {'Q', {14, 17, 17, 17, 21, 18, 13}},
    {'R', {30, 17, 17, 30, 20, 18, 17}}, {'S', {15, 16, 16, 14, 1, 1, 30}},
    {'T', {31, 4, 4, 4, 4, 4, 4}},       {'U', {17, 17, 17, 17, 17, 17, 14}},
    {'V', {17, 17, 17, 17, 17, 10, 4}},  {'W', {17, 17, 17, 21, 21, 21, 10}},
    {'Y', {17, 17, 10, 4, 4, 4, 4}},     {'1', {4, 12, 4, 4, 4, 4, 14}},
    {'2', {14, 17, 1, 2, 4, 8, 31}},     {'!', {4, 4, 4, 4, 4, 0, 4}},
    {'+', {0, 4, 4, 31, 4, 4, 0}},
};

void Canvas::Text(const std::string& text, int x, int y, int scale, Rgb c) {
  // A character with no glyph draws nothing but still moves the pen on by one letter.
  for (char letter : text) {
    for (const Glyph& glyph : kGlyphs) {
      if (glyph.letter != letter) continue;
      for (int row = 0; row < 7; ++row)
        for (int col = 0; col < 5; ++col)
          if (glyph.rows[row] & (16 >> col))
            Rect(x + col * scale, y + row * scale, x + (col + 1) * scale, y + (row + 1) * scale, c);
    }
    x += 6 * scale;
  }
}

// A framed plate with a centred word: buttons and banners.
ArtPicture Plate(const std::string& file, int width, int height, const std::string& word, int scale,
                 Rgb frame, Rgb fill, Rgb ink) {
  Canvas c(file, width, height);
  c.Rect(0, 0, width, height, frame);
  // The fill is inset 3 pixels, which leaves the frame as a 3-pixel border.
  c.Rect(3, 3, width - 3, height - 3, fill);
  // Centres the text block. For "TITLE" at scale 3 on a 112 x 36 plate, the block is 87 x 21 and
  // is placed at (12, 7).
  c.Text(word, (width - c.TextWidth(word, scale)) / 2, (height - 7 * scale) / 2, scale, ink);
  return c.Take();
}

ArtPicture Sky(const std::string& file, Rgb top, Rgb bottom) {
  Canvas c(file, 64, 64);
  c.Gradient(top, bottom);
  return c.Take();
}

ArtPicture Star() {
  Canvas c("star.png", 8, 8);
  c.Ellipse(4, 4, 3.6, 3.6, {150, 170, 230});
  c.Ellipse(4, 4, 2.0, 2.0, {240, 240, 210});
  return c.Take();
}

// The hills repeat every 648 pixels and the picture is 664 wide, so copies 648 apart overlap
// and wrap without a seam.
ArtPicture Hills() {
  Canvas c("hills.png", 664, 96);
  c.Cover({40, 70, 60}, [](double x, double y) {
    // phase turns 648 pixels into one full turn. The multipliers 2, 5 and 3 are whole numbers, so
    // each ridge line repeats every 648 pixels.
    const double phase = x / 648.0 * 2 * std::numbers::pi;
    return y > 46 + 18 * std::sin(phase * 2) + 10 * std::sin(phase * 5 + 1);
  });
  // The nearer, darker ridge lies lower and is drawn second, over the first.
  c.Cover({28, 50, 44}, [](double x, double y) {
    const double phase = x / 648.0 * 2 * std::numbers::pi;
    return y > 70 + 8 * std::sin(phase * 3 + 2);
  });
  return c.Take();
}

ArtPicture TopBar() {
  Canvas c("topbar.png", 1280, 56);
  c.Rect(0, 0, 1280, 56, {24, 28, 40});
  // A lighter strip on the band's bottom four rows.
  c.Rect(0, 52, 1280, 56, {90, 110, 150});
  return c.Take();
}

ArtPicture Ship() {
  Canvas c("ship.png", 72, 40);
  c.Triangle(4, 4, 68, 20, 4, 36, {70, 150, 210});
  c.Triangle(14, 12, 52, 20, 14, 28, {170, 210, 240});
  c.Rect(0, 14, 8, 26, {240, 140, 40});
  return c.Take();
}

ArtPicture Shot() {
  Canvas c("shot.png", 24, 6);
  c.Ellipse(12, 3, 11.5, 2.6, {255, 220, 90});
  return c.Take();
}

ArtPicture Explosion() {
  Canvas c("explosion.png", 64, 64);
  c.Ellipse(32, 32, 30, 30, {220, 80, 30});
  c.Ellipse(32, 32, 20, 20, {250, 170, 50});
  c.Ellipse(32, 32, 10, 10, {255, 240, 160});
  return c.Take();
}

ArtPicture Enemy() {
  Canvas c("enemy.png", 56, 40);
  c.Triangle(2, 20, 54, 2, 54, 38, {190, 50, 70});
  c.Ellipse(30, 20, 10, 8, {250, 200, 60});
  return c.Take();
}

// Steers toward the ship: a round body with a nose on each side.
ArtPicture Seeker() {
  Canvas c("seeker.png", 48, 48);
  c.Ellipse(24, 24, 18, 18, {150, 60, 200});
  c.Triangle(0, 24, 12, 16, 12, 32, {230, 120, 250});
  c.Triangle(48, 24, 36, 16, 36, 32, {230, 120, 250});
  c.Ellipse(24, 24, 7, 7, {120, 250, 160});
  return c.Take();
}

// Armoured: a long grey hull with a gun on top.
ArtPicture Gunship() {
  Canvas c("gunship.png", 112, 56);
  c.Rect(20, 24, 112, 46, {120, 128, 140});
  c.Triangle(0, 35, 20, 24, 20, 46, {150, 158, 170});
  c.Rect(50, 10, 70, 24, {90, 96, 110});
  c.Rect(36, 14, 52, 18, {90, 96, 110});
  c.Rect(84, 46, 104, 52, {240, 140, 40});
  return c.Take();
}

ArtPicture Flak() {
  Canvas c("flak.png", 12, 12);
  c.Triangle(6, 0, 12, 6, 6, 12, {255, 160, 60});
  c.Triangle(6, 0, 0, 6, 6, 12, {255, 160, 60});
  return c.Take();
}

ArtPicture Bomb() {
  Canvas c("bomb.png", 16, 16);
  c.Ellipse(8, 9, 7, 7, {230, 110, 50});
  c.Ellipse(6, 7, 2.5, 2.5, {255, 200, 150});
  c.Rect(7, 0, 9, 4, {250, 230, 90});
  return c.Take();
}

ArtPicture Bonus() {
  Canvas c("bonus.png", 32, 32);
  c.Ellipse(16, 16, 15.5, 15.5, {40, 170, 90});
  // The plus glyph at scale 3 is 15 x 21, and this position puts its centre at (16.5, 16.5), the
  // middle of the disc.
  c.Text("+", 16 - 7, 16 - 10, 3, {240, 250, 240});
  return c.Take();
}

ArtPicture Bolt() {
  Canvas c("bolt.png", 20, 6);
  c.Ellipse(10, 3, 9.5, 2.6, {255, 90, 120});
  return c.Take();
}

ArtPicture Cursor() {
  Canvas c("cursor.png", 20, 28);
  c.Triangle(1, 1, 1, 24, 17, 17, {30, 30, 30});
  c.Triangle(3, 5, 3, 19, 13, 15, {250, 230, 120});
  return c.Take();
}

// The title level's stand-in for the player: never seen, but it needs a picture.
ArtPicture Marker() {
  Canvas c("marker.png", 2, 2);
  // Drawn in the top colour of sky.png.
  c.Rect(0, 0, 2, 2, {10, 14, 48});
  return c.Take();
}

}  // namespace

std::vector<ArtPicture> DrawNewGameArt() {
  std::vector<ArtPicture> art;
  // Level::Put finds a picture by its file name, so the order of this list gives no picture a
  // number.
  art.push_back(Sky("sky.png", {10, 14, 48}, {70, 40, 96}));
  art.push_back(Star());
  art.push_back(Hills());
  art.push_back(TopBar());
  art.push_back(
      Plate("btn_title.png", 112, 36, "TITLE", 3, {90, 110, 150}, {40, 60, 100}, {240, 230, 160}));
  art.push_back(
      Plate("btn_quit.png", 112, 36, "QUIT", 3, {90, 110, 150}, {100, 40, 50}, {240, 230, 160}));
  art.push_back(Ship());
  art.push_back(Shot());
  art.push_back(Explosion());
  art.push_back(Enemy());
  art.push_back(Bolt());
  art.push_back(
      Plate("banner.png", 480, 120, "LEVEL 1", 8, {250, 200, 60}, {30, 30, 70}, {250, 200, 60}));
  art.push_back(Plate("gameover.png", 480, 120, "GAME OVER", 7, {220, 60, 60}, {40, 10, 20},
                      {240, 120, 100}));
  art.push_back(Cursor());
  art.push_back(Marker());
  art.push_back(
      Plate("btn_warp.png", 112, 36, "WARP", 3, {90, 110, 150}, {30, 90, 70}, {240, 230, 160}));
  art.push_back(Sky("sky2.png", {48, 10, 20}, {110, 50, 30}));
  art.push_back(Plate("banner2.png", 480, 120, "SECTOR 2", 7, {120, 220, 140}, {60, 20, 24},
                      {120, 220, 140}));
  art.push_back(Seeker());
  art.push_back(Gunship());
  art.push_back(Flak());
  art.push_back(Bomb());
  art.push_back(Bonus());
  art.push_back(
      Plate("logo.png", 640, 160, "NEW GAME", 12, {70, 150, 210}, {16, 20, 60}, {250, 200, 60}));
  return art;
}
