#include "runtime/draw/opaque_rows.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <vector>

namespace {

// For one image in one state of its texels: how many of the rows above each row cover.
struct RowSummary {
  const Image* image = nullptr;
  uint64_t stamp = 0;
  int width = 0;
  int height = 0;
  uint64_t lastUse = 0;
  std::vector<int> coveringBefore;  // height + 1 entries
};

// A frame's layers are few; a summary is worked out again only when its texels change or
// more layers than this take turns.
constexpr size_t kSummaries = 16;

const RowSummary& SummaryOf(const Image& image) {
  thread_local std::array<RowSummary, kSummaries> summaries;
  thread_local uint64_t uses = 0;
  ++uses;
  RowSummary* oldest = &summaries[0];
  for (RowSummary& kept : summaries) {
    if (kept.image == &image) {
      oldest = &kept;
      break;
    }
    if (kept.lastUse < oldest->lastUse) oldest = &kept;
  }
  RowSummary& summary = *oldest;
  summary.lastUse = uses;
  if (summary.image == &image && summary.stamp == image.pixels.Stamp() &&
      summary.width == image.width && summary.height == image.height)
    return summary;
  summary.image = &image;
  summary.stamp = image.pixels.Stamp();
  summary.width = image.width;
  summary.height = image.height;
  const int height = std::max(image.height, 0);
  summary.coveringBefore.assign(static_cast<size_t>(height) + 1, 0);
  const size_t width = static_cast<size_t>(std::max(image.width, 0));
  const bool whole = image.pixels.size() >= width * static_cast<size_t>(height);
  for (int r = 0; r < height; ++r) {
    uint32_t all = whole ? 0xFFFFFFFFu : 0;
    if (whole) {
      const uint32_t* texel = image.pixels.data() + static_cast<size_t>(r) * width;
      for (size_t k = 0; k < width; ++k) all &= texel[k];
    }
    summary.coveringBefore[static_cast<size_t>(r) + 1] = summary.coveringBefore[r] +
                                                         static_cast<int>(all >> 31);
  }
  return summary;
}

}  // namespace

bool RowsCover(const Image& image, int first, int last) {
  if (first < 0 || last >= image.height || first > last) return false;
  const std::vector<int>& before = SummaryOf(image).coveringBefore;
  return before[static_cast<size_t>(last) + 1] - before[first] == last - first + 1;
}
