#pragma once
// Which rows of a picture cover whatever lies under them: rows whose every texel has alpha
// 128 or more, so that none is keyed and no filtered texel comes out keyed.
#include "runtime/screen/image_store.h"

// True when every texel of rows [first, last] of the image has alpha 128 or more. The rows
// are looked at once for each state of the image's texels (TexelBuffer::Stamp), per thread.
bool RowsCover(const Image& image, int first, int last);
