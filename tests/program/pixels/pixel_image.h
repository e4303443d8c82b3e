#pragma once
// The pictures the whole-program tests measure: screenshots written and read as binary PPM
// (any viewer opens a failing test's shots), PAM as well, and the game's own pictures (PNG,
// BMP, TGA ...) read through the runtime's readers. Pixels are kept as 8-bit RGB.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

struct RgbImage {
  int width = 0;
  int height = 0;
  std::vector<uint8_t> rgb;  // three bytes a pixel, top row first

  const uint8_t* At(int x, int y) const {
    return rgb.data() + (static_cast<size_t>(y) * static_cast<size_t>(width) + x) * 3;
  }
};

// A PPM (P6) or PAM (P7) of 8- or 16-bit samples (16-bit ones cut to their high byte, grey
// widened to RGB, alpha left out), or nothing when the bytes are not a whole such picture.
std::optional<RgbImage> ParseNetpbm(const std::vector<uint8_t>& bytes);

// Any picture a test measures: Netpbm, or a format the game reads. Alpha is left out: a
// transparent pixel counts with the colour it holds. The error says why on failure.
std::optional<RgbImage> ReadPicture(const std::string& path, std::string& error);

// Writes IMAGE as a binary PPM; false when the file could not be written whole.
bool WritePpm(const std::string& path, const RgbImage& image);
