// Conversions between numbers and text. They never consult the process locale: a data file
// says "1.5" whatever language the player's desktop speaks.
#include <charconv>
#include <cmath>
#include <cstdint>
#include <limits>

#include "runtime/base/text.h"

namespace {

// Beyond the 149th decimal every float's expansion is zeros, so this bound only drops
// trailing zeros while keeping a wild count from asking for gigabytes.
constexpr int kMaxDecimals = 150;

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

bool IsCSpace(char c) { return c == ' ' || (c >= '\t' && c <= '\r'); }

// The decimal number at the start of text, as atof reads it: digits, an optional point
// and fraction, an optional exponent. Sets *orderOfMagnitude to the power of ten of its
// first significant digit (saturating), which tells overflow from underflow.
size_t ScanDecimal(const char* text, size_t size, long long* orderOfMagnitude) {
  size_t i = 0;
  long long magnitude = 0;
  bool significant = false, anyDigit = false;
  for (; i < size && IsDigit(text[i]); ++i) {
    anyDigit = true;
    if (significant) ++magnitude;
    else if (text[i] != '0') significant = true;
  }
  if (i < size && text[i] == '.') {
    ++i;
    for (; i < size && IsDigit(text[i]); ++i) {
      anyDigit = true;
      if (significant) continue;
      --magnitude;
      if (text[i] != '0') significant = true;
    }
  }
  if (!anyDigit) return 0;
  if (i < size && (text[i] == 'e' || text[i] == 'E')) {
    size_t j = i + 1;
    bool negative = false;
    if (j < size && (text[j] == '+' || text[j] == '-')) negative = text[j++] == '-';
    if (j < size && IsDigit(text[j])) {
      long long exponent = 0;
      for (; j < size && IsDigit(text[j]); ++j)
        if (exponent < 1000000000) exponent = exponent * 10 + (text[j] - '0');
      magnitude += negative ? -exponent : exponent;
      i = j;
    }
  }
  *orderOfMagnitude = magnitude;
  return i;
}

}  // namespace

std::string IntToText(int value) { return std::to_string(value); }

int TextToInt(const std::string& text) {
  size_t i = 0;
  while (i < text.size() && (text[i] == ' ' || text[i] == '\t')) ++i;
  bool negative = false;
  if (i < text.size() && (text[i] == '+' || text[i] == '-')) negative = text[i++] == '-';
  uint32_t value = 0;
  for (; i < text.size() && IsDigit(text[i]); ++i) value = value * 10u + static_cast<uint32_t>(text[i] - '0');
  if (negative) value = 0u - value;
  return static_cast<int>(value);
}

float TextToFloat(const std::string& text) {
  size_t i = 0;
  while (i < text.size() && IsCSpace(text[i])) ++i;
  bool negative = false;
  if (i < text.size() && (text[i] == '+' || text[i] == '-')) negative = text[i++] == '-';
  long long magnitude = 0;
  size_t length = ScanDecimal(text.data() + i, text.size() - i, &magnitude);
  if (length == 0) return 0.0f;

  double value = 0.0;
  auto result = std::from_chars(text.data() + i, text.data() + i + length, value);
  if (result.ec == std::errc::result_out_of_range)
    value = magnitude > 0 ? std::numeric_limits<double>::infinity() : 0.0;
  return static_cast<float>(negative ? -value : value);
}

// Fixed-point text of a float with `decimals` decimals. Ties round half away from zero, as
// the C library did on the platform the data sets were made on (their scale factors were
// rounded that way: 1.125 reads 1.13). A tie is decided on the exact decimal value of the
// number, as printf sees it: 0.125 is a tie, while 1.005f is really 1.00499999523... and
// rounds down. Every float has a finite expansion of at most kMaxDecimals decimals, so the
// digits written first are exact and rounding them by hand is exact too.
std::string FloatToText(float value, int decimals) {
  if (decimals < 0) decimals = 6;
  if (decimals > kMaxDecimals) decimals = kMaxDecimals;
  char buffer[64 + kMaxDecimals];
  const double exact = static_cast<double>(value);
  if (!std::isfinite(exact) || decimals == kMaxDecimals) {
    auto result = std::to_chars(buffer, buffer + sizeof buffer, exact, std::chars_format::fixed,
                                decimals);
    return std::string(buffer, result.ptr);
  }
  auto result = std::to_chars(buffer, buffer + sizeof buffer, exact, std::chars_format::fixed,
                              kMaxDecimals);
  std::string text(buffer, result.ptr);
  const size_t point = text.find('.');
  const size_t firstDropped = point + 1 + static_cast<size_t>(decimals);
  const bool roundsUp = text[firstDropped] >= '5';
  text.resize(decimals == 0 ? point : firstDropped);
  if (!roundsUp) return text;
  // Carry into the kept digits; a carry out of the first digit adds a leading 1.
  size_t i = text.size();
  while (i > 0) {
    --i;
    if (text[i] == '.') continue;
    if (text[i] == '-') break;
    if (text[i] != '9') {
      ++text[i];
      return text;
    }
    text[i] = '0';
  }
  text.insert(text[0] == '-' ? 1 : 0, 1, '1');
  return text;
}

std::string FloatToTextDefault(float value) { return FloatToText(value, -1); }
