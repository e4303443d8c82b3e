#pragma once
// What the two Tiled map harnesses share: a small catalogue to match tiles against, and the
// external tilesets and templates the map names, read from the input after the map.
#include <cstddef>
#include <cstdint>
#include <string>

// Reads a map in the given format (the input up to its first NUL byte; then a tileset, and
// after the next NUL a template) and makes a world of it; a refused map must say why.
void ImportFuzzedMap(const uint8_t* data, size_t size, bool json);
