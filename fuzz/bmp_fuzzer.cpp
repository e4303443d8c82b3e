// The bitmap reader, offered what the loader offers it: bytes that start like a bitmap.
#include "fuzz_support.h"
#include "runtime/screen/picture_readers.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const PictureBytes bytes(data, size);
  if (LooksLikeBmp(bytes)) ReadBmpPicture(bytes);
  return 0;
}
