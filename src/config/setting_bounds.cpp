/*
 * Decides whether size and colour texts from a data set can be used, and words the standard-error
 * line for those that cannot. Each check returns nullopt or a reason and leaves replacing the
 * value to its caller.
 */
#include "config/setting_bounds.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>

#include "runtime/base/services.h"
#include "runtime/base/text.h"

std::optional<int> UsableSize(const std::string& value, int largest) {
  const int whole = TextToInt(value);
  // The digits alone say 1 for "1e40"; read as the number it is written as, it is far
  // beyond any screen.
  const double written = std::strtod(value.c_str(), nullptr);
  // isfinite refuses "inf" and "nan". Here "1e40" reads as 1e40, so it exceeds the limit even
  // though its whole-number reading is 1.
  if (!std::isfinite(written) || std::fabs(written) > largest) return std::nullopt;
  if (whole <= 0 || whole > largest) return std::nullopt;
  return whole;
}

std::optional<int> UsableColour(const std::string& value) {
  int channels[3] = {0, 0, 0};
  int count = 0;
  size_t at = 0;
  while (at < value.size()) {
    const char c = value[at];
    if (c == ',' || c == ' ' || c == '\t') {
      ++at;
      continue;
    }
    // A minus sign, a letter or a fourth number refuses the whole text. Commas and blanks may
    // repeat, so "0,,0  40" still reads as 0, 0, 40.
    if (c < '0' || c > '9' || count == 3) return std::nullopt;
    int channel = 0;
    while (at < value.size() && value[at] >= '0' && value[at] <= '9') {
      channel = channel * 10 + (value[at] - '0');
      // Checked at each digit, so "256" or a long run of digits is refused before the int can
      // overflow.
      if (channel > 255) return std::nullopt;
      ++at;
    }
    channels[count++] = channel;
  }
  if (count != 3) return std::nullopt;
  return PackColour(channels[0], channels[1], channels[2]);
}

std::string ScreenSizeProblem(float width, float height) {
  // Written negated so that a NaN side, which fails every comparison, is refused too.
  if (!(width >= 1 && height >= 1)) return "a screen needs at least one pixel each way";
  if (width > kLargestScreenSide || height > kLargestScreenSide)
    return "a side is longer than " + std::to_string(kLargestScreenSide) + " pixels";
  // The product is taken in double; 10000 x 8000 is 80 million, so it is refused.
  if (static_cast<double>(width) * height > static_cast<double>(kMostScreenPixels))
    return "it has more than " + std::to_string(kMostScreenPixels / 1'000'000) + " million pixels";
  return {};
}

void ReportUnusedSetting(const std::string& key, const std::string& value,
                         const std::string& kept) {
  constexpr size_t kShown = 40;
  // A value longer than 40 characters is shown as its first 40 followed by "...".
  const std::string shown = value.size() > kShown ? value.substr(0, kShown) + "..." : value;
  std::fprintf(stderr, "orbix: %s '%s' cannot work; %s\n", key.c_str(), shown.c_str(),
               kept.c_str());
}
