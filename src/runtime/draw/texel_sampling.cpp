#include "runtime/draw/vector_clones.h"  // first: its pragma applies to what follows

#include "runtime/draw/texel_sampling.h"

#include "runtime/draw/span_kernels.h"

uint32_t FilterTexel(const Image& image, int64_t sPosition, int64_t tPosition) {
  const int64_t s0 = FloorDivide(sPosition, 256);
  const int64_t t0 = FloorDivide(tPosition, 256);
  const uint32_t fx = static_cast<uint32_t>(sPosition - s0 * 256);
  const uint32_t fy = static_cast<uint32_t>(tPosition - t0 * 256);
  const int left = ClampIndex(s0, image.width), right = ClampIndex(s0 + 1, image.width);
  const uint32_t* top =
      &image.pixels[static_cast<size_t>(ClampIndex(t0, image.height)) * image.width];
  const uint32_t* bottom =
      &image.pixels[static_cast<size_t>(ClampIndex(t0 + 1, image.height)) * image.width];
  return FilterFour(top[left], top[right], bottom[left], bottom[right], fx, fy, image.alphaChannel);
}

namespace {

// floor(x / d) for the filter's sums (x below 2^32, 0 < d below 2^25) through one reciprocal
// for the three channels: the product is within a millionth of the quotient, so it is off by
// at most one near a whole number, and one step each way makes it exact.
class ExactQuotient {
 public:
  explicit ExactQuotient(uint64_t d) : d_(d), reciprocal_(1.0 / static_cast<double>(d)) {}
  uint32_t Of(uint64_t x) const {
    uint64_t q = static_cast<uint64_t>(static_cast<double>(x) * reciprocal_);
    if (q * d_ > x) {
      --q;
    } else if ((q + 1) * d_ <= x) {
      ++q;
    }
    return static_cast<uint32_t>(q);
  }

 private:
  uint64_t d_;
  double reciprocal_;
};

}  // namespace

uint32_t FilterFourSlow(uint32_t a, uint32_t b, uint32_t c, uint32_t d, uint32_t fx, uint32_t fy,
                        bool alphaChannel) {
  const uint32_t texels[4] = {a, b, c, d};
  const uint64_t weights[4] = {uint64_t{256 - fx} * (256 - fy), uint64_t{fx} * (256 - fy),
                               uint64_t{256 - fx} * fy, uint64_t{fx} * fy};
  uint64_t alphaSum = 0, red = 0, green = 0, blue = 0;
  for (int i = 0; i < 4; ++i) {
    const uint32_t texel = texels[i];
    const uint64_t w = weights[i] * (texel >> 24);
    alphaSum += w;
    red += w * ((texel >> 16) & 0xFF);
    green += w * ((texel >> 8) & 0xFF);
    blue += w * (texel & 0xFF);
  }
  if (alphaSum == 0) return 0;
  const uint64_t half = alphaSum / 2;
  const ExactQuotient quotient(alphaSum);
  uint32_t colour = quotient.Of(red + half) << 16 | quotient.Of(green + half) << 8 |
                    quotient.Of(blue + half);
  uint32_t alpha = static_cast<uint32_t>((alphaSum + 32768) >> 16);
  if (!alphaChannel) alpha = alpha >= 128 ? 0xFF : 0;
  return alpha << 24 | colour;
}

// Each value is below 65536: (256 - f) a + f b is at most 255 x 256.
void ScalarFilterAcross(const uint32_t* row, const int32_t* left, const int32_t* right,
                        const uint8_t* fractions, int count, uint16_t* across) {
  for (int i = 0; i < count; ++i) {
    const uint32_t a = row[left[i]], b = row[right[i]];
    const uint32_t fx = fractions[i], gx = 256 - fx;
    uint16_t* out = across + 4 * i;
    out[0] = static_cast<uint16_t>((a & 0xFF) * gx + (b & 0xFF) * fx);
    out[1] = static_cast<uint16_t>(((a >> 8) & 0xFF) * gx + ((b >> 8) & 0xFF) * fx);
    out[2] = static_cast<uint16_t>(((a >> 16) & 0xFF) * gx + ((b >> 16) & 0xFF) * fx);
    out[3] = static_cast<uint16_t>((a >> 24) == (b >> 24) ? a >> 24 : 0x100);
  }
}

// The vertical pass, assuming the four texels share one alpha; `mixed` is non-zero for
// the pixels where they do not.
WITH_WIDE_VECTOR_CLONE
void ScalarFilterDown(const uint16_t* __restrict upper, const uint16_t* __restrict lower,
                      uint32_t fy, bool alphaChannel, int count, uint32_t* __restrict texels,
                      uint32_t* __restrict mixed) {
  const uint32_t up = 256 - fy;
  const uint32_t keyLimit = alphaChannel ? 0 : 128;  // keyed pictures: alpha 0 or 0xFF
  for (int i = 0; i < count; ++i) {
    const uint16_t* u = upper + 4 * i;
    const uint16_t* l = lower + 4 * i;
    const uint32_t alpha = u[3];
    mixed[i] = ((alpha | l[3]) >> 8) | (alpha ^ l[3]);
    const uint32_t blue = (u[0] * up + l[0] * fy + 0x8000) >> 16;
    const uint32_t green = (u[1] * up + l[1] * fy + 0x8000) >> 16;
    const uint32_t red = (u[2] * up + l[2] * fy + 0x8000) >> 16;
    const uint32_t outAlpha = keyLimit == 0 ? alpha : (alpha >= keyLimit ? 0xFFu : 0u);
    texels[i] = alpha == 0 ? 0u : ((outAlpha & 0xFF) << 24 | red << 16 | green << 8 | blue);
  }
}

void ScalarFilterMixed(const uint32_t* top, const uint32_t* bottom, [[maybe_unused]] int width,
                       const int32_t* left, const int32_t* right, const uint8_t* fractions,
                       uint32_t fy, bool alphaChannel, const uint32_t* mixed, int count,
                       uint32_t* texels) {
  for (int i = 0; i < count; ++i) {
    if (!mixed[i]) continue;
    const int32_t l = left[i], r = right[i];
    texels[i] = FilterFourSlow(top[l], top[r], bottom[l], bottom[r], fractions[i], fy,
                               alphaChannel);
  }
}

// What the last draws of a picture found: whether most pixels of a row had mixed alphas. A
// small sprite has few rows, and finding it out on its first row costs nearly as much as
// the row itself; the same picture drawn again starts with the answer. Every few draws it is
// found out anew, in case the picture's pixels changed. Either way the pixels are the same.
struct BilinearRows::Verdict {
  const Image* image = nullptr;
  bool mixed = false;
  uint8_t uses = 0;
};

namespace {

constexpr size_t kVerdicts = 32;
constexpr uint8_t kVerdictUses = 32;

}  // namespace

BilinearRows::Verdict& BilinearRows::VerdictFor(const Image& image) {
  thread_local Verdict verdicts[kVerdicts];
  return verdicts[(reinterpret_cast<uintptr_t>(&image) >> 4) % kVerdicts];
}

void BilinearRows::Start(const Image& image, const int32_t* left, const int32_t* right,
                         const uint8_t* fractions, int count) {
  image_ = &image;
  left_ = left;
  right_ = right;
  fractions_ = fractions;
  count_ = count;
  Verdict& verdict = VerdictFor(image);
  if (verdict.image != &image) verdict = Verdict{&image, false, 0};
  verdict_ = &verdict;
  direct_ = verdict.mixed && ++verdict.uses % kVerdictUses != 0;
  for (Row& row : rows_) {
    row.row = -1;
    if (row.across.size() < 4 * static_cast<size_t>(count))
      row.across.resize(4 * static_cast<size_t>(count));
  }
}

BilinearRows::Row& BilinearRows::Horizontal(int row, const Row* keep) {
  for (Row& r : rows_)
    if (r.row == row) return r;
  Row& r = &rows_[0] == keep ? rows_[1] : rows_[0];
  r.row = row;
  ActiveSpanKernels().filterAcross(&image_->pixels[static_cast<size_t>(row) * image_->width], left_,
                                   right_, fractions_, count_, r.across.data());
  return r;
}

void BilinearRows::Filter(int64_t t0, uint32_t fy, uint32_t* texels) {
  const int upperRow = ClampIndex(t0, image_->height),
            lowerRow = ClampIndex(t0 + 1, image_->height);
  const uint32_t* top = &image_->pixels[static_cast<size_t>(upperRow) * image_->width];
  const uint32_t* bottom = &image_->pixels[static_cast<size_t>(lowerRow) * image_->width];
  const SpanKernels& kernels = ActiveSpanKernels();
  // Per thread, like the rest of the rasterizer's working rows.
  thread_local std::vector<uint32_t> mixed, everyPixel;
  if (mixed.size() < static_cast<size_t>(count_)) {
    mixed.resize(count_);
    everyPixel.assign(count_, 1);
  }
  if (direct_) {
    kernels.filterMixed(top, bottom, image_->width, left_, right_, fractions_, fy,
                        image_->alphaChannel, everyPixel.data(), count_, texels);
    return;
  }
  const Row& upper = Horizontal(upperRow, nullptr);
  const Row& lower = Horizontal(lowerRow, &upper);
  kernels.filterDown(upper.across.data(), lower.across.data(), fy, image_->alphaChannel, count_,
                     texels, mixed.data());
  kernels.filterMixed(top, bottom, image_->width, left_, right_, fractions_, fy,
                      image_->alphaChannel, mixed.data(), count_, texels);
  int marked = 0;
  for (int i = 0; i < count_; ++i) marked += mixed[i] != 0;
  direct_ = 2 * marked > count_;
  verdict_->mixed = direct_;
}
