#pragma once
// Colour keys: one colour per image whose texels are not drawn. Colours compare after
// reduction to the configured depth, so on a 16-bit screen every colour that differs from
// the key only in the bits 5:6:5 drops is transparent as well.
#include <cstdint>

#include "runtime/screen/image_store.h"

// A 0x00RRGGBB colour with the bits the depth drops cleared: 15 keeps 5:5:5, 16 keeps
// 5:6:5, any other depth keeps every bit.
uint32_t ReduceToDepth(uint32_t rgb, int depth);

// Gives every texel of an image without alpha channel its key mask: alpha 0 where the
// colour matches the image's key colour at this depth, 0xFF elsewhere.
void ApplyKeyMask(Image& image, int depth);
