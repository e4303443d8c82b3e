// Conversions between numbers and text. They never depend on the player's locale: a data
// file says "1.5" whatever language the player's desktop speaks (the program never leaves
// the C locale, in which strtod reads).
#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstdint>
#include <cstdlib>
#include <limits>
#include <string>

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

// Enough significant digits to round any decimal to a double as all of its digits would:
// no double needs more than 767 to tell which way it rounds.
constexpr size_t kMostSignificantDigits = 800;

// The scanned number as strtod reads it alike in every C library, "d.ddd...e<power>": its
// significant digits, at most kMostSignificantDigits, and a 1 after them when a digit left
// out was not 0 (it tips a tie the same way). MinGW's strtod gives up on a million digits
// that glibc reads.
std::string SignificantDecimal(const char* text, size_t length, long long orderOfMagnitude) {
  std::string digits;
  bool droppedNonZero = false;
  for (size_t i = 0; i < length && text[i] != 'e' && text[i] != 'E'; ++i) {
    if (!IsDigit(text[i]) || (digits.empty() && text[i] == '0')) continue;
    if (digits.size() < kMostSignificantDigits) digits += text[i];
    else if (text[i] != '0') droppedNonZero = true;
  }
  if (digits.empty()) return "0";
  if (droppedNonZero) digits += '1';
  return digits.substr(0, 1) + "." + digits.substr(1) + "e" + std::to_string(orderOfMagnitude);
}

}  // namespace

std::string IntToText(int value) { return std::to_string(value); }

int TextToInt(const std::string& text) {
  size_t i = 0;
  while (i < text.size() && (text[i] == ' ' || text[i] == '\t')) ++i;
  bool negative = false;
  if (i < text.size() && (text[i] == '+' || text[i] == '-')) negative = text[i++] == '-';
  uint32_t value = 0;
  for (; i < text.size() && IsDigit(text[i]); ++i)
    value = value * 10u + static_cast<uint32_t>(text[i] - '0');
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

  // strtod, not from_chars: the browser build's C++ library reads no floating point with
  // from_chars. Both round correctly, so every build reads the same value.
  const std::string digits = SignificantDecimal(text.data() + i, length, magnitude);
  errno = 0;
  double value = std::strtod(digits.c_str(), nullptr);
  if (errno == ERANGE) value = magnitude > 0 ? std::numeric_limits<double>::infinity() : 0.0;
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
  // printf's digits are exact in every C library the program is built with (the browser
  // build's C++ library has no to_chars with a precision).
  char buffer[64 + kMaxDecimals];
  const double exact = static_cast<double>(value);
  if (!std::isfinite(exact) || decimals == kMaxDecimals) {
    const int length = std::snprintf(buffer, sizeof buffer, "%.*f", decimals, exact);
    return std::string(buffer, static_cast<size_t>(std::max(length, 0)));
  }
  const int length = std::snprintf(buffer, sizeof buffer, "%.*f", kMaxDecimals, exact);
  std::string text(buffer, static_cast<size_t>(std::max(length, 0)));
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
