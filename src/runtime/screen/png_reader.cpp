// PNG pictures through libpng's simplified reader, which converts every colour type and
// bit depth to 8-bit channels. Pictures with an alpha channel or a transparency chunk are
// delivered with alpha.
#include <png.h>

#include <bit>

#include "runtime/screen/picture_readers.h"

namespace {

// Deflate cannot expand data more than 1032 times; a picture needing more than that from
// this file's size cannot be in it, so its buffer is never allocated.
constexpr size_t kMaxDeflateExpansion = 1032;

// The size of the filtered rows the compressed data must hold, from the header chunk that
// libpng has already checked (bit depth at byte 24, colour type at byte 25).
size_t FilteredRowsSize(PictureBytes bytes, size_t width, size_t height) {
  const size_t bitDepth = bytes[24];
  size_t samples = 1;
  switch (bytes[25]) {
    case 2: samples = 3; break;
    case 4: samples = 2; break;
    case 6: samples = 4; break;
    default: break;   // grey and palette pictures: one sample per pixel
  }
  return height * (1 + (width * samples * bitDepth + 7) / 8);
}

}  // namespace

bool LooksLikePng(PictureBytes bytes) {
  return bytes.size() >= 8 && png_sig_cmp(bytes.data(), 0, 8) == 0;
}

std::optional<DecodedPicture> ReadPngPicture(PictureBytes bytes) {
  if (!LooksLikePng(bytes)) return {};
  png_image image{};
  image.version = PNG_IMAGE_VERSION;
  if (!png_image_begin_read_from_memory(&image, bytes.data(), bytes.size())) return {};
  const size_t width = image.width, height = image.height;
  if (!PictureSizeAllowed(image.width, image.height) ||
      FilteredRowsSize(bytes, width, height) / kMaxDeflateExpansion > bytes.size()) {
    png_image_free(&image);
    return {};
  }
  DecodedPicture picture;
  picture.width = static_cast<int>(width);
  picture.height = static_cast<int>(height);
  picture.hasAlpha = (image.format & PNG_FORMAT_FLAG_ALPHA) != 0;
  // BGRA bytes are 0xAARRGGBB words on this little-endian machine.
  static_assert(std::endian::native == std::endian::little);
  image.format = PNG_FORMAT_BGRA;
  picture.argb.resize(width * height);
  if (!png_image_finish_read(&image, nullptr, picture.argb.data(), 0, nullptr)) {
    png_image_free(&image);
    return {};
  }
  return picture;
}
