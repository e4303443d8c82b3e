#pragma once
// Integer fields of objects add and multiply the way the 32-bit machine the data was made
// for did: a result outside the int range wraps around instead of being undefined, so a
// file with absurd values can never make the walk misbehave.
#include <cstdint>

inline int WrapAdd(int a, int b) {
  return static_cast<int>(static_cast<uint32_t>(a) + static_cast<uint32_t>(b));
}

inline int WrapSub(int a, int b) {
  return static_cast<int>(static_cast<uint32_t>(a) - static_cast<uint32_t>(b));
}

inline int WrapMul(int a, int b) {
  return static_cast<int>(static_cast<uint32_t>(a) * static_cast<uint32_t>(b));
}
