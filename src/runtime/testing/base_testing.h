#pragma once
// Test hooks of the base family.
#include <cstdint>

// Seeds the random generator as the first draw would with a clock reading of seed, so a
// test gets the same draws on every run.
void SeedRandom(uint32_t seed);
