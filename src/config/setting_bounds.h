#pragma once
// Sizes in the configuration that the program cannot work with: a data set from anyone may
// give a window of 0 x 0 or 10000 x 8000, a design resolution of -5 or "1e40". Such a value
// is not used; the setting keeps the value it had, after one line on standard error.
#include <optional>
#include <string>

// Largest side of a screen or design resolution, and the most pixels a screen may have.
inline constexpr int kLargestScreenSide = 16384;
inline constexpr long long kMostScreenPixels = 64'000'000;

// The window opened in place of one of a size that cannot work.
inline constexpr int kFallbackWindowWidth = 640, kFallbackWindowHeight = 480;

// What a colour of the screen's clearing that cannot work leaves.
inline constexpr const char* kWithoutClearColour = "nothing clears the screen between frames";

// The whole number a size setting gives when it can work: above zero, at most `largest`,
// and not written as a number beyond it ("1e40", "inf", which read as 1 and 0). nullopt
// otherwise.
std::optional<int> UsableSize(const std::string& value, int largest = kLargestScreenSide);

// The colour (PackColour) a colour setting gives: red, green and blue, each a whole number
// from 0 to 255, separated by commas or blanks ("0,0,40", "0 0 40"). nullopt otherwise.
std::optional<int> UsableColour(const std::string& value);

// Why a windowed screen of this size cannot open; empty when it can.
std::string ScreenSizeProblem(float width, float height);

// The line on standard error for a setting that is not used.
void ReportUnusedSetting(const std::string& key, const std::string& value, const std::string& kept);
