#pragma once
// Small services: colours, random numbers, pauses.
#include <cstdint>

int PackColour(int red, int green, int blue);  // red + green x 256 + blue x 65536
int RandomUpTo(int maximum);                   // 0..maximum inclusive (RANROT)
// Without a seed the first draw takes one from the clock; a replay gives its own, so its
// game draws the same numbers.
void SeedRandom(uint32_t seed);
uint32_t ClockSeed();  // what the first draw would seed with now
// A digest of the generator's whole state: equal digests, equal draws to come.
uint64_t RandomStateDigest();
void PauseMillis(int milliseconds);
