#pragma once
// What the two Tiled map harnesses share: a small catalogue to match tiles against, and an
// external tileset that every tileset path reads as.
#include <cstddef>
#include <cstdint>
#include <string>

// Reads a map in the given format and makes a world of it; false when the map is refused
// (which must then say why).
void ImportFuzzedMap(const uint8_t* data, size_t size, bool json);
