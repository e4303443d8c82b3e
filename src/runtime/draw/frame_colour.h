#pragma once
// Colour values (PackColour: red in bits 0-7, blue in 16-23) as frame pixels 0x00RRGGBB.
#include <cstdint>

inline uint32_t FramePixelOf(int colour) {
  const uint32_t c = static_cast<uint32_t>(colour);
  return (c & 0xFF) << 16 | (c & 0xFF00) | ((c >> 16) & 0xFF);
}
