#pragma once
// A float's bits and back (std::bit_cast is missing from the browser build's C++ library).
#include <cstdint>
#include <cstring>

inline uint32_t FloatBits(float value) {
  uint32_t bits;
  std::memcpy(&bits, &value, sizeof bits);
  return bits;
}

inline float FloatFromBits(uint32_t bits) {
  float value;
  std::memcpy(&value, &bits, sizeof value);
  return value;
}
