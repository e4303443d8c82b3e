#include "runtime/sound/peak_limiter.h"

#include <algorithm>
#include <cmath>

namespace {

// Gains this close to 1 are 1: after a release the mix is bit-exact again.
constexpr float kUnity = 1.0f - 1e-6f;
// The release aims this far beyond the gain it returns to, so it arrives in finite time
// (under four time constants from any depth) instead of creeping toward it for ever.
constexpr float kReleaseOvershoot = 0.02f;

int16_t ToSample(float v) {
  return static_cast<int16_t>(std::clamp(std::lrint(v), -32768L, 32767L));
}

}  // namespace

PeakLimiter::PeakLimiter()
    : releaseCoefficient_(1.0f - std::exp(-1.0f / (kReleaseSeconds * kRate))) {
  required_.fill(1.0f);
  held_.fill(1.0f);
}

// Takes the gain the incoming frame needs; returns the gain for the frame going out, which
// came in kDelayFrames ago. Every gain averaged into it is at most the smallest need of the
// frames from that one to this one, the outgoing frame's included, so the outgoing frame
// never exceeds the threshold.
float PeakLimiter::Step(float required) {
  const int oldest = (at_ + 1) % kAttackFrames;  // leaves the look-ahead after this frame
  required_[at_] = required;
  while (queueSize_ > 0) {
    const int back = minQueue_[(queueFront_ + queueSize_ - 1) % kAttackFrames];
    if (required_[back] < required) break;
    --queueSize_;
  }
  minQueue_[(queueFront_ + queueSize_) % kAttackFrames] = at_;
  ++queueSize_;
  const float hold = required_[minQueue_[queueFront_]];
  if (minQueue_[queueFront_] == oldest) {
    queueFront_ = (queueFront_ + 1) % kAttackFrames;
    --queueSize_;
  }

  if (hold <= release_) {
    release_ = hold;
  } else {
    release_ += (hold + kReleaseOvershoot - release_) * releaseCoefficient_;
    if (release_ > hold) release_ = hold;
  }
  heldSum_ += static_cast<double>(release_) - held_[at_];
  held_[at_] = release_;
  float gain = static_cast<float>(heldSum_ / kAttackFrames);
  if (gain > kUnity) gain = 1.0f;
  return gain;
}

void PeakLimiter::Process(const float* in, int16_t* out, int frames) {
  for (int i = 0; i < frames; ++i) {
    const float left = in[i * 2], right = in[i * 2 + 1];
    const float peak = std::max(std::fabs(left), std::fabs(right));
    const float gain = Step(peak > kThreshold ? kThreshold / peak : 1.0f);
    // The slot after the incoming one holds the frame that came in kDelayFrames ago
    // (silence at the start).
    const int slot = ((at_ + 1) % kAttackFrames) * 2;
    out[i * 2] = ToSample(delay_[slot] * gain);
    out[i * 2 + 1] = ToSample(delay_[slot + 1] * gain);
    delay_[at_ * 2] = left;
    delay_[at_ * 2 + 1] = right;
    gain_ = gain;
    at_ = (at_ + 1) % kAttackFrames;
  }
}
