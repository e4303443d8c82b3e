#pragma once
// Float to integer as the engine stores every float into an integer field: to the nearest
// integer, halves to the even neighbour. Values that do not fit (and NaN) give INT32_MIN,
// the x86 "integer indefinite" result, so no input is undefined behaviour.
#include <cfloat>
#include <cmath>
#include <cstdint>

inline int Nearest(double v) {
  if (!(v > -2147483648.5 && v < 2147483647.5)) return INT32_MIN;
#if defined(FLT_EVAL_METHOD) && FLT_EVAL_METHOD == 0
  // Adding 1.5 x 2^52 leaves no bits below the units, so the sum is rounded as the processor
  // rounds (to nearest, halves to even) and taking it away again is exact: nearbyint's
  // result, without the library call that saves and restores the floating-point state,
  // which the world scroll makes twice for every object in every layer pass.
  constexpr double kUnitsOnly = 6755399441055744.0;
  return static_cast<int>((v + kUnitsOnly) - kUnitsOnly);
#else
  return static_cast<int>(std::nearbyint(v));
#endif
}
