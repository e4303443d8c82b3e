#pragma once
// Float to integer as the engine stores every float into an integer field: to the nearest
// integer, halves to the even neighbour. Values that do not fit (and NaN) give INT32_MIN,
// the x86 "integer indefinite" result, so no input is undefined behaviour.
#include <cmath>
#include <cstdint>

inline int Nearest(double v) {
  if (!(v > -2147483648.5 && v < 2147483647.5)) return INT32_MIN;
  return static_cast<int>(std::nearbyint(v));
}
