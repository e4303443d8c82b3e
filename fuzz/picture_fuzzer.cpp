// The picture loading path for PNG, JPEG and TIFF: the decoder registry picks the reader by
// the file's signature, as it does for every picture the engine loads.
#include "fuzz_support.h"
#include "runtime/screen/images.h"
#include "runtime/screen/picture_decoding.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  ResetDecoderRegistry();
  EnableJpegDecoder();
  EnablePngDecoder();
  EnableTiffDecoder();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  DecodePicture(PictureBytes(data, size));
  return 0;
}
