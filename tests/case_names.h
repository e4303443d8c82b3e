#pragma once
// Parts of the names of parameterised test cases, so that a failing case reads as words
// (PlayerWidth77_04AtXMinus77) rather than as the bytes of its parameter. GoogleTest takes
// letters, digits and '_' only, and every name of a suite must differ.
#include <cstdint>
#include <cstdio>
#include <sstream>
#include <string>

// A number: "Minus" for the sign, "_" for the decimal point (-0.5 -> "Minus0_5", 1e30 ->
// "1e30").
inline std::string NumberName(double value) {
  std::ostringstream text;
  text << value;
  std::string name;
  for (char c : text.str()) {
    if (c == '-') {
      name += "Minus";
    } else if (c == '.') {
      name += '_';
    } else if (c != '+') {
      name += c;
    }
  }
  return name;
}

// Six hexadecimal digits of a 0xRRGGBB colour.
inline std::string ColourName(uint32_t rgb) {
  char digits[16];
  std::snprintf(digits, sizeof digits, "%06X", static_cast<unsigned>(rgb & 0xFFFFFF));
  return digits;
}

// A text as written, its spaces as "Space" and any other sign as "_".
inline std::string TextName(const std::string& text) {
  std::string name;
  for (char c : text) {
    if ((c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9')) {
      name += c;
    } else if (c == ' ') {
      name += "Space";
    } else {
      name += '_';
    }
  }
  return name;
}

// A step request of the pad or keys: -1, 0 or 1 on each axis, y growing downwards.
inline std::string DirectionName(int x, int y) {
  std::string name = y < 0 ? "Up" : y > 0 ? "Down" : "";
  name += x < 0 ? "Left" : x > 0 ? "Right" : "";
  return name.empty() ? "Still" : name;
}
