// The TGA reader, offered what the loader offers it: bytes whose header fits a TGA file.
#include "fuzz_support.h"
#include "runtime/screen/picture_readers.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const PictureBytes bytes(data, size);
  if (LooksLikeTga(bytes)) ReadTgaPicture(bytes);
  return 0;
}
