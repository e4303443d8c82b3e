#include <algorithm>
#include <cmath>
#include <cstring>
#include <vector>

#include "runtime/draw/opaque_rows.h"
#include "runtime/draw/pixel_spans.h"
#include "runtime/draw/quad_draw.h"
#include "runtime/draw/span_kernels.h"
#include "runtime/draw/texel_sampling.h"

namespace {

// Corners farther out than this cannot belong to a quad that reaches the frame (a quad is
// at most 32767 pixels a side), so they are never rasterised; it keeps every product of
// the edge arithmetic inside 64 bits.
constexpr double kCoordinateLimit = 1 << 24;
constexpr int kSubpixelBits = 4;
constexpr double kFixedScale = 4294967296.0;  // texel positions in 32.32 fixed point
constexpr int64_t kFixedHalf = int64_t{1} << 31;
// About a millionth of a texel: a position meant to fall exactly on a texel edge is not
// read as lying just before it through rounding.
constexpr int64_t kNearestNudge = int64_t{1} << 12;

// Per-thread working rows, grown to the widest span seen and then reused.
struct RasterScratch {
  std::vector<uint32_t> texels;
  std::vector<int32_t> columns;
  std::vector<int32_t> rightColumns;  // bilinear: the second texel of each column
  std::vector<uint8_t> fractions;     // bilinear: how far past the first, in 1/256
  BilinearRows bilinear;

  void Reserve(int width) {
    if (texels.size() < static_cast<size_t>(width) + kGatherSlack) {
      texels.resize(static_cast<size_t>(width) + kGatherSlack);
      columns.resize(static_cast<size_t>(width) + kGatherSlack);
      rightColumns.resize(width);
      fractions.resize(width);
    }
  }
};

RasterScratch& Scratch() {
  thread_local RasterScratch scratch;
  return scratch;
}

bool IsWhole(float v) { return v == std::floor(v) && std::fabs(v) < (1 << 30); }

bool IsAxisAligned(const QuadCorners& c) {
  for (const QuadVertex& v : c)
    if (!IsWhole(v.x) || !IsWhole(v.y)) return false;
  return c[0].y == c[1].y && c[2].y == c[3].y && c[0].x == c[2].x && c[1].x == c[3].x;
}

// An unturned quad: a scaled (possibly mirrored) copy of the image onto a rectangle. Each
// frame pixel k of n along an axis samples at k/n of the image, so at image size texels
// map one to one; a mirrored axis reads the same texels in reverse order.
void RasterizeBlit(const QuadDraw& draw, const FrameRows& frame, int rowBegin, int rowEnd) {
  const QuadCorners& c = draw.corners;
  const Image& image = *draw.image;
  const int64_t xa = static_cast<int64_t>(c[0].x), xb = static_cast<int64_t>(c[1].x);
  const int64_t ya = static_cast<int64_t>(c[0].y), yb = static_cast<int64_t>(c[2].y);
  const int64_t left = std::min(xa, xb), columns = std::abs(xb - xa);
  const int64_t top = std::min(ya, yb), rows = std::abs(yb - ya);
  const bool mirrorX = xb < xa, mirrorY = yb < ya;
  const int first = static_cast<int>(std::max<int64_t>(left, 0));
  const int end = static_cast<int>(std::min<int64_t>(left + columns, frame.width));
  const int rowFirst = static_cast<int>(std::max<int64_t>(top, rowBegin));
  const int rowLast = static_cast<int>(std::min<int64_t>(top + rows, rowEnd));
  const int count = end - first;
  if (count <= 0 || rowFirst >= rowLast) return;

  const int W = image.width, H = image.height;
  RasterScratch& scratch = Scratch();
  scratch.Reserve(count);
  int32_t* table = scratch.columns.data();
  uint32_t* texels = scratch.texels.data();
  const int64_t firstColumn = first - left;

  if (!draw.bilinear) {
    const SpanKernels& kernels = ActiveSpanKernels();
    const bool direct = columns == W && !mirrorX;
    const bool copy = draw.blend.kind == SpanBlendKind::kCopy;
    // An opaque layer scaled up by a whole factor goes from the texel row to the frame in one
    // pass, without a table of columns.
    const int64_t factor = !mirrorX && columns % W == 0 ? columns / W : 0;
    const bool scaledCopy = copy && kernels.copyScaled && factor >= 2 && factor <= kMaxCopyFactor;
    const int64_t startColumn = scaledCopy ? firstColumn / factor : 0;
    const int phase = scaledCopy ? static_cast<int>(firstColumn % factor) : 0;
    if (!direct && !scaledCopy) {
      FloorStepper step(0, W, columns, firstColumn);
      for (int i = 0; i < count; ++i) {
        int64_t k = step.Next();
        table[i] = static_cast<int32_t>(mirrorX ? W - 1 - k : k);
      }
    }
    // A row scaled up takes the same texel row as the one above it: an opaque copy then
    // repeats that frame row, and other blends reuse the texels already gathered.
    int64_t previousRow = -1;
    bool previousOpaque = false;
    FloorStepper rowStep(0, H, rows, rowFirst - top);
    for (int y = rowFirst; y < rowLast; ++y) {
      const int64_t j = rowStep.Next();
      const int64_t sourceRow = mirrorY ? H - 1 - j : j;
      const uint32_t* source = &image.pixels[static_cast<size_t>(sourceRow) * W];
      uint32_t* target = frame.Row(y) + first;
      const bool repeated = sourceRow == previousRow;
      previousRow = sourceRow;
      if (direct) {
        BlendSpan(draw.blend, target, source + firstColumn, count);
      } else if (scaledCopy) {
        if (repeated && previousOpaque) {
          std::memcpy(target, target - frame.width, static_cast<size_t>(count) * sizeof(uint32_t));
        } else {
          previousOpaque = kernels.copyScaled(target, source + startColumn,
                                              static_cast<int>(W - startColumn),
                                              static_cast<int>(factor), phase, count);
        }
      } else {
        if (!repeated) kernels.gather(source, W, table, count, texels);
        if (!copy) {
          BlendSpan(draw.blend, target, texels, count);
        } else if (repeated && previousOpaque) {
          std::memcpy(target, target - frame.width, static_cast<size_t>(count) * sizeof(uint32_t));
        } else {
          previousOpaque = CopyUnkeyedSpan(target, texels, count);
        }
      }
    }
    return;
  }

  // Bilinear: positions in 1/256 texel, half a texel back from the sampling point. Each
  // column's two texels and its fraction are worked out once for all rows.
  int32_t* rightColumns = scratch.rightColumns.data();
  uint8_t* fractions = scratch.fractions.data();
  FloorStepper step(-128 * columns, 256 * int64_t{W}, columns, firstColumn);
  for (int i = 0; i < count; ++i) {
    int64_t s = step.Next();
    if (mirrorX) s = (W - 1) * int64_t{256} - s;
    const int64_t s0 = FloorDivide(s, 256);
    table[i] = ClampIndex(s0, W);
    rightColumns[i] = ClampIndex(s0 + 1, W);
    fractions[i] = static_cast<uint8_t>(s - s0 * 256);
  }
  BilinearRows& filter = scratch.bilinear;
  filter.Start(image, table, rightColumns, fractions, count);
  FloorStepper rowStep(-128 * rows, 256 * int64_t{H}, rows, rowFirst - top);
  for (int y = rowFirst; y < rowLast; ++y) {
    int64_t t = rowStep.Next();
    if (mirrorY) t = (H - 1) * int64_t{256} - t;
    const int64_t t0 = FloorDivide(t, 256);
    filter.Filter(t0, static_cast<uint32_t>(t - t0 * 256), texels);
    BlendSpan(draw.blend, frame.Row(y) + first, texels, count);
  }
}

// One edge a -> b of a triangle whose inside lies where every edge function is >= 0.
struct Edge {
  int64_t ax, ay, dx, dy;
  int64_t bias;  // 0 on top and left edges, which own the pixel centres lying on them

  Edge(int64_t x0, int64_t y0, int64_t x1, int64_t y1)
      : ax(x0), ay(y0), dx(x1 - x0), dy(y1 - y0), bias((dy < 0 || (dy == 0 && dx > 0)) ? 0 : 1) {}

  // Narrows [lo, hi] to the pixel columns of row y inside this edge.
  void Clip(int64_t y, int64_t& lo, int64_t& hi) const {
    const int64_t unit = int64_t{1} << kSubpixelBits;
    const int64_t c = dx * ((y << kSubpixelBits) - ay) + dy * ax - bias;  // c - unit dy px >= 0
    if (dy == 0) {
      if (c < 0) hi = lo - 1;
    } else if (dy > 0) {
      hi = std::min(hi, FloorDivide(c, unit * dy));
    } else {
      lo = std::max(lo, -FloorDivide(c, -unit * dy));
    }
  }
};

// Texel coordinates (u W, v H) as planes over the frame: value = at + perX dx + perY dy.
struct TexturePlane {
  double atX, atY, s, t, dsdx, dsdy, dtdx, dtdy;
};

void RasterizeTriangle(const QuadDraw& draw, const FrameRows& frame, int rowBegin, int rowEnd,
                       QuadVertex p0, QuadVertex p1, QuadVertex p2) {
  auto fixed = [](float v) { return static_cast<int64_t>(std::llround(v * (1 << kSubpixelBits))); };
  int64_t X0 = fixed(p0.x), Y0 = fixed(p0.y), X1 = fixed(p1.x), Y1 = fixed(p1.y);
  int64_t X2 = fixed(p2.x), Y2 = fixed(p2.y);
  int64_t area = (X1 - X0) * (Y2 - Y0) - (Y1 - Y0) * (X2 - X0);
  if (area == 0) return;
  if (area < 0) {  // mirrored or turned over: same pixels, walked the other way round
    std::swap(p1, p2);
    std::swap(X1, X2);
    std::swap(Y1, Y2);
  }
  const Edge edges[3] = {Edge(X0, Y0, X1, Y1), Edge(X1, Y1, X2, Y2), Edge(X2, Y2, X0, Y0)};

  const Image& image = *draw.image;
  const double W = image.width, H = image.height;
  const double ex1 = p1.x - p0.x, ey1 = p1.y - p0.y, ex2 = p2.x - p0.x, ey2 = p2.y - p0.y;
  const double det = ex1 * ey2 - ex2 * ey1;
  const double s1 = (p1.u - p0.u) * W, s2 = (p2.u - p0.u) * W;
  const double t1 = (p1.v - p0.v) * H, t2 = (p2.v - p0.v) * H;
  const TexturePlane plane{p0.x,
                           p0.y,
                           p0.u * W,
                           p0.v * H,
                           (s1 * ey2 - s2 * ey1) / det,
                           (s2 * ex1 - s1 * ex2) / det,
                           (t1 * ey2 - t2 * ey1) / det,
                           (t2 * ex1 - t1 * ex2) / det};

  const float minY = std::min({p0.y, p1.y, p2.y}), maxY = std::max({p0.y, p1.y, p2.y});
  const int rowFirst = std::max(rowBegin, static_cast<int>(std::ceil(minY)));
  const int rowLast = std::min(rowEnd, static_cast<int>(std::ceil(maxY)));
  RasterScratch& scratch = Scratch();
  scratch.Reserve(frame.width);
  uint32_t* texels = scratch.texels.data();

  for (int y = rowFirst; y < rowLast; ++y) {
    int64_t lo = 0, hi = frame.width - 1;
    for (const Edge& e : edges) e.Clip(y, lo, hi);
    if (lo > hi) continue;
    const int count = static_cast<int>(hi - lo + 1);
    const double s = plane.s + plane.dsdx * (lo - plane.atX) + plane.dsdy * (y - plane.atY);
    const double t = plane.t + plane.dtdx * (lo - plane.atX) + plane.dtdy * (y - plane.atY);
    int64_t sFixed = std::llround(s * kFixedScale), tFixed = std::llround(t * kFixedScale);
    const int64_t sStep = std::llround(plane.dsdx * kFixedScale);
    const int64_t tStep = std::llround(plane.dtdx * kFixedScale);
    for (int i = 0; i < count; ++i, sFixed += sStep, tFixed += tStep) {
      if (draw.bilinear) {
        texels[i] = FilterTexel(image, (sFixed - kFixedHalf) >> 24, (tFixed - kFixedHalf) >> 24);
      } else {
        int column = ClampIndex((sFixed + kNearestNudge) >> 32, image.width);
        int row = ClampIndex((tFixed + kNearestNudge) >> 32, image.height);
        texels[i] = image.pixels[static_cast<size_t>(row) * image.width + column];
      }
    }
    BlendSpan(draw.blend, frame.Row(y) + lo, texels, count);
  }
}

}  // namespace

bool ReplacesRows(const QuadDraw& draw, int width, int rowBegin, int rowEnd) {
  if (draw.blend.kind != SpanBlendKind::kCopy || !draw.axisAligned || rowBegin >= rowEnd)
    return false;
  const QuadCorners& c = draw.corners;
  const int64_t xa = static_cast<int64_t>(c[0].x), xb = static_cast<int64_t>(c[1].x);
  const int64_t ya = static_cast<int64_t>(c[0].y), yb = static_cast<int64_t>(c[2].y);
  const int64_t left = std::min(xa, xb), columns = std::abs(xb - xa);
  const int64_t top = std::min(ya, yb), rows = std::abs(yb - ya);
  if (left > 0 || left + columns < width || top > rowBegin || top + rows < rowEnd) return false;
  // The texels the rows read lie in a rectangle of the image: from the first pixel's to the
  // last one's along each axis (one more each side for the bilinear neighbours).
  const Image& image = *draw.image;
  const int W = image.width, H = image.height;
  auto span = [](int64_t size, int64_t pixels, int64_t first, int64_t last, bool mirrored,
                 int margin, int& lo, int& hi) {
    int64_t a = FloorDivide(first * size, pixels), b = FloorDivide(last * size, pixels);
    if (mirrored) {
      a = size - 1 - a;
      b = size - 1 - b;
    }
    lo = ClampIndex(std::min(a, b) - margin, static_cast<int>(size));
    hi = ClampIndex(std::max(a, b) + margin, static_cast<int>(size));
  };
  const int margin = draw.bilinear ? 1 : 0;
  int columnLo, columnHi, rowLo, rowHi;
  span(W, columns, -left, width - 1 - left, xb < xa, margin, columnLo, columnHi);
  span(H, rows, rowBegin - top, rowEnd - 1 - top, yb < ya, margin, rowLo, rowHi);
  // Alpha at 128 or more everywhere: never keyed, and a filtered texel never comes out
  // keyed either. Most such pictures (backgrounds) are like that in every row, which the
  // picture's summary says at once.
  if (RowsCover(image, rowLo, rowHi)) return true;
  // A picture scaled down reads few of the texels in that rectangle: looking at them all
  // would cost more than drawing the band in place.
  if (int64_t{columnHi - columnLo + 1} * (rowHi - rowLo + 1) > int64_t{width} * (rowEnd - rowBegin))
    return false;
  uint32_t all = 0xFFFFFFFF;
  for (int r = rowLo; r <= rowHi; ++r) {
    const uint32_t* texel = &image.pixels[static_cast<size_t>(r) * W];
    for (int k = columnLo; k <= columnHi; ++k) all &= texel[k];
  }
  return (all >> 31) != 0;
}

bool PrepareQuadDraw(QuadDraw& draw, int frameWidth, int frameHeight) {
  if (draw.blend.kind == SpanBlendKind::kNothing || frameWidth <= 0 || frameHeight <= 0)
    return false;
  const QuadCorners& c = draw.corners;
  float minX = c[0].x, maxX = c[0].x, minY = c[0].y, maxY = c[0].y;
  for (const QuadVertex& v : c) {
    minX = std::min(minX, v.x);
    maxX = std::max(maxX, v.x);
    minY = std::min(minY, v.y);
    maxY = std::max(maxY, v.y);
  }
  // Written so that NaN corners fail too.
  if (!(maxX > 0 && minX < frameWidth && maxY > 0 && minY < frameHeight)) return false;
  draw.axisAligned = IsAxisAligned(c);
  if (!draw.axisAligned) {
    for (const QuadVertex& v : c)
      if (std::fabs(v.x) >= kCoordinateLimit || std::fabs(v.y) >= kCoordinateLimit) return false;
  }
  draw.top = static_cast<int>(std::max(0.0f, std::ceil(minY)));
  draw.bottom = static_cast<int>(std::min<float>(frameHeight, std::ceil(maxY)));
  const float left = std::max(0.0f, minX), right = std::min<float>(frameWidth, maxX);
  draw.estimatedPixels = static_cast<int64_t>(right - left + 1) * (draw.bottom - draw.top);
  return draw.top < draw.bottom;
}

void RasterizeQuad(const QuadDraw& draw, Framebuffer& frame, int rowBegin, int rowEnd) {
  RasterizeQuadRows(draw, FrameRows{frame.pixels.data(), frame.width, 0}, rowBegin, rowEnd);
}

void RasterizeQuadRows(const QuadDraw& draw, const FrameRows& frame, int rowBegin, int rowEnd) {
  rowBegin = std::max(rowBegin, draw.top);
  rowEnd = std::min(rowEnd, draw.bottom);
  if (rowBegin >= rowEnd) return;
  if (draw.axisAligned) {
    RasterizeBlit(draw, frame, rowBegin, rowEnd);
    return;
  }
  const QuadCorners& c = draw.corners;
  RasterizeTriangle(draw, frame, rowBegin, rowEnd, c[0], c[1], c[2]);
  RasterizeTriangle(draw, frame, rowBegin, rowEnd, c[2], c[1], c[3]);
}
