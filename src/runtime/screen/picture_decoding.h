#pragma once
// Turns the bytes of a picture file into pixels: bitmaps are always read, every other
// format only once its decoder has been enabled (images.h).
#include "runtime/screen/picture_readers.h"

std::optional<DecodedPicture> DecodePicture(PictureBytes bytes);
