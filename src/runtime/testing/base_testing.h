#pragma once
// Test hooks of the base family. The generator's seed is the base's own (services.h):
// SeedRandom seeds it as the first draw would with a clock reading of seed, so a test gets
// the same draws on every run.
#include "runtime/base/services.h"
