// RANROT-W: 17 entries of two 32-bit words, mixed by rotations and additions.
#include <bit>
#include <chrono>
#include <cstdint>
#include <mutex>

#include "runtime/base/fnv_digest.h"
#include "runtime/base/services.h"

namespace {

class Ranrot {
 public:
  // Fills all 34 words from a linear congruential sequence started at the seed, resets both
  // indices and then draws 31 times before any caller sees a draw.
  void Seed(uint32_t x) {
    for (auto& entry : entries_)
      for (uint32_t& word : entry) {
        x = x * 2891336453u + 1u;
        word = x;
      }
    first_ = 0;
    second_ = 10;
    for (int i = 0; i < 31; ++i) Draw();
    seeded_ = true;
  }

  bool Seeded() const { return seeded_; }

  // first_ is shifted by 8 above second_, which stays below 17, so the two indices cannot mix in
  // the value.
  uint64_t Digest() const {
    FnvDigest digest(kHistoricFnvSeed);
    for (const auto& entry : entries_)
      digest.AddValue((static_cast<uint64_t>(entry[0]) << 32) | entry[1]);
    digest.AddValue(static_cast<uint64_t>(first_) << 8 | static_cast<uint64_t>(second_));
    digest.AddValue(seeded_);
    return digest.value();
  }

  // Rewrites the entry at first_ from its own rotated words plus the entry at second_, then steps
  // both indices down, wrapping 0 to 16, so they stay ten apart modulo 17.
  uint64_t Draw() {
    uint32_t* a = entries_[first_];
    const uint32_t* b = entries_[second_];
    uint32_t low = std::rotl(a[1], 27) + b[1];
    uint32_t high = std::rotl(a[0], 19) + b[0];
    a[0] = low;
    a[1] = high;
    first_ = first_ == 0 ? kEntries - 1 : first_ - 1;
    second_ = second_ == 0 ? kEntries - 1 : second_ - 1;
    return (static_cast<uint64_t>(high) << 32) | low;
  }

 private:
  static constexpr int kEntries = 17;
  uint32_t entries_[kEntries][2] = {};
  int first_ = 0;
  int second_ = 10;
  bool seeded_ = false;
};

std::mutex generatorMutex;
Ranrot generator;

uint32_t MillisecondTicks() {
  const auto now = std::chrono::steady_clock::now().time_since_epoch();
  return static_cast<uint32_t>(std::chrono::duration_cast<std::chrono::milliseconds>(now).count());
}

}  // namespace

void SeedRandom(uint32_t seed) {
  std::lock_guard<std::mutex> lock(generatorMutex);
  generator.Seed(seed);
}

uint32_t ClockSeed() { return MillisecondTicks(); }

uint64_t RandomStateDigest() {
  std::lock_guard<std::mutex> lock(generatorMutex);
  return generator.Digest();
}

int RandomUpTo(int maximum) {
  std::lock_guard<std::mutex> lock(generatorMutex);
  // Seeding under the same lock means only the first draw from any thread seeds; a draw is taken
  // even for a negative maximum, so the sequence still advances.
  if (!generator.Seeded()) generator.Seed(MillisecondTicks());
  uint64_t draw = generator.Draw();
  if (maximum < 0) return INT32_MIN;
  // The 64-bit draw times (maximum + 1), keeping the high 64 bits, maps it onto 0..maximum: with
  // maximum 9, a draw of 2^63 gives 5.
  unsigned __int128 scaled = static_cast<unsigned __int128>(draw) *
                             (static_cast<uint64_t>(maximum) + 1u);
  return static_cast<int>(scaled >> 64);
}
