#pragma once
// Turns a floating-point stereo mix into 16-bit samples without clipping. The limiter looks
// a short way ahead: the gain starts falling before a peak arrives, so the peak itself comes
// out at the threshold, and rises again slowly after it. A mix that stays below the threshold
// passes unchanged, only later by the look-ahead.
#include <array>
#include <cstdint>

class PeakLimiter {
 public:
  static constexpr int kRate = 44100;
  // The gain reaches its value for a peak within this many frames (2 ms) ...
  static constexpr int kAttackFrames = 88;
  // ... and the output lags the input by one frame less.
  static constexpr int kDelayFrames = kAttackFrames - 1;
  // Below full scale, so a limited peak never lands on the 16-bit limits.
  static constexpr float kThreshold = 32000.0f;
  static constexpr float kReleaseSeconds = 0.1f;
  // After the loudest peak the gain is back at 1 within this many frames of quiet.
  static constexpr int kRecoveryFrames = kRate / 2;

  PeakLimiter();
  // frames x 2 samples (left, right) in, the same number of frames out.
  void Process(const float* in, int16_t* out, int frames);
  // The gain applied to the frame that came out last (1 while nothing is limited).
  float Gain() const { return gain_; }

 private:
  float Step(float required);

  // The frames waiting to come out, and per frame the gain that frame needs.
  std::array<float, kAttackFrames * 2> delay_{};
  std::array<float, kAttackFrames> required_{};
  // Indices into required_ whose values rise from front to back: the front is the smallest
  // gain needed within the look-ahead.
  std::array<int, kAttackFrames> minQueue_{};
  int queueFront_ = 0, queueSize_ = 0;
  // The held-and-released gain of the last kAttackFrames frames, and their sum: their mean
  // is the gain applied, which ramps down over the look-ahead instead of jumping.
  std::array<float, kAttackFrames> held_{};
  double heldSum_ = kAttackFrames;
  float release_ = 1.0f;
  float releaseCoefficient_;
  float gain_ = 1.0f;
  int at_ = 0;  // the ring position of the frame coming in
};
