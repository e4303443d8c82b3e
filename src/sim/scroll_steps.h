#pragma once
// n steps of the world scroll on one coordinate at once: x = Nearest(x + d), n times, with
// the very result of taking them one by one. Each step's sum is rounded to a double and then
// to the nearest integer (halves to the even one), so a fractional step is not simply n * d:
// a step of 0.25 never moves anything, and one of 0.5 moves odd coordinates once and then
// never again. Where the sums are known to round unambiguously the result is computed
// directly; everywhere else (huge or odd coordinates and steps, steps within a hair of a
// half) the steps are taken one by one.
#include <cmath>
#include <cstdint>

#include "runtime/base/nearest.h"

// One step, sorted out once for the many coordinates that take it.
class RoundedStep {
 public:
  explicit RoundedStep(double d) : d_(d) {
    // A step that is a multiple of 2^-32 splits exactly into whole and fraction.
    constexpr double kLargestStep = 1 << 20, kFineness = 4294967296.0;
    const double scaled = d * kFineness;
    if (!(std::abs(d) <= kLargestStep) || scaled != std::floor(scaled)) return;
    const double whole = std::floor(d), fraction = d - whole;
    const int64_t m = static_cast<int64_t>(whole);
    if (fraction == 0.5) {
      // The sum is exact and a tie: the first step lands on the even neighbour, and from an
      // even coordinate every later step moves by the even one of m and m + 1.
      kind_ = Kind::Tie;
      whole_ = m;
      later_ = m + (m & 1);
    } else if (std::abs(fraction - 0.5) > 1.0 / (1 << 20)) {
      // Far from a tie, the sum's rounding error cannot decide which way it rounds.
      kind_ = Kind::Whole;
      later_ = m + (fraction > 0.5 ? 1 : 0);
    }
  }

  int Take(int x, int n) const {
    if (n <= 0) return x;
    // Within these bounds every coordinate on the way stays below 2^30, where a double's sum
    // is off by at most 2^-23 from the exact one.
    constexpr int kNearestCoordinate = 1 << 29, kMostSteps = 1 << 8;
    if (kind_ != Kind::OneByOne && x > -kNearestCoordinate && x < kNearestCoordinate &&
        n <= kMostSteps) {
      if (kind_ == Kind::Whole) return static_cast<int>(x + n * later_);
      const int64_t first = x + whole_ + ((x + whole_) & 1);
      return static_cast<int>(first + (n - 1) * later_);
    }
    for (int s = 0; s < n; ++s) x = Nearest(x + d_);
    return x;
  }

 private:
  enum class Kind : uint8_t { OneByOne, Whole, Tie };
  Kind kind_ = Kind::OneByOne;
  double d_;
  int64_t whole_ = 0;  // a tie's whole part
  int64_t later_ = 0;  // what each step moves by, or each step after a tie's first
};

inline int ScrollSteps(int x, double d, int n) { return RoundedStep(d).Take(x, n); }
