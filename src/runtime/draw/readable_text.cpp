#include "runtime/draw/readable_text.h"

#include <algorithm>
#include <cmath>

int ReadableCapHeight(int screenPixelWidth, int screenPixelHeight) {
  // The screen's size against the reference by its tighter side, so a wide but short
  // screen does not get letters its height cannot hold.
  const double scale = std::min(static_cast<double>(screenPixelWidth) / kReadableReferenceWidth,
                                static_cast<double>(screenPixelHeight) / kReadableReferenceHeight);
  if (!(scale > 1)) return kReadableCapHeight;
  // Beyond any screen made; keeps a bogus size from asking for giant glyphs.
  return static_cast<int>(std::lround(kReadableCapHeight * std::min(scale, 16.0)));
}
