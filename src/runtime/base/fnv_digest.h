#pragma once
// FNV-1a, 64 bits: a quick digest that tells one content from another. Not for anything an
// attacker picks to collide.
//
// A digest is fed bytes (one step each) or whole 64-bit values (one step each, the value
// xor-ed in at once): the world checks and the random generator's state go in value by value.
#include <cstdint>
#include <string_view>

// The published offset basis, for every new digest.
inline constexpr uint64_t kFnvOffsetBasis = 14695981039346656037ull;
// The basis the world checks, the random generator's state and the data fingerprint have
// always started from (the published one short of its last digit). Recorded replays hold
// digests made from it, so those digests keep it.
inline constexpr uint64_t kHistoricFnvSeed = 1469598103934665603ull;

class FnvDigest {
 public:
  constexpr explicit FnvDigest(uint64_t seed = kFnvOffsetBasis) : h_(seed) {}

  constexpr void AddValue(uint64_t v) { h_ = (h_ ^ v) * kPrime; }
  constexpr void AddBytes(std::string_view bytes) {
    for (unsigned char c : bytes) AddValue(c);
  }
  constexpr uint64_t value() const { return h_; }

 private:
  static constexpr uint64_t kPrime = 1099511628211ull;
  uint64_t h_;
};
