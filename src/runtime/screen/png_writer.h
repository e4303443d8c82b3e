#pragma once
// Pictures made by the program (a new game's art) written as PNG: 8-bit RGBA, top row first.
#include <cstdint>
#include <vector>

// `argb` holds width x height pixels as 0xAARRGGBB. Empty when the size is not usable.
std::vector<uint8_t> EncodePng(int width, int height, const std::vector<uint32_t>& argb);
