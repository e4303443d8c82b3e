#pragma once
// What a replay checks of the world now and then: one value per object field (a digest over
// the whole object table), the level-flow and simulation fields of the engine state as they
// are, and the random generator's state. Named, so a difference can say where it lies.
#include <cstdint>
#include <string>
#include <vector>

struct WorldCheck {
  std::vector<std::string> names;  // the same list, in the same order, on every call
  std::vector<uint64_t> values;
};

WorldCheck TakeWorldCheck();
