#pragma once
// Small PNG pictures written for the catalogue tests: grey, with a white top-left pixel.
#include <png.h>

#include <cstdint>
#include <string>
#include <vector>

inline bool WritePngPicture(const std::string& path, int width, int height) {
  png_image image{};
  image.version = PNG_IMAGE_VERSION;
  image.width = static_cast<png_uint_32>(width);
  image.height = static_cast<png_uint_32>(height);
  image.format = PNG_FORMAT_RGB;
  std::vector<uint8_t> pixels(static_cast<size_t>(width) * height * 3, 0x80);
  pixels[0] = pixels[1] = pixels[2] = 0xFF;
  return png_image_write_to_file(&image, path.c_str(), 0, pixels.data(), 0, nullptr) != 0;
}
