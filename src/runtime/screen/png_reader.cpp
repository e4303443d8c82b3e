// PNG pictures through libpng, delivering the samples as the file stores them: 8-bit samples
// unchanged, 16-bit samples cut to their high byte, grey and palette pictures widened to
// RGB. No gamma or colour-profile conversion is made: paint programs tag their files with
// gAMA, iCCP or sRGB chunks, and the picture is meant to show the colours it holds.
// Pictures with an alpha channel or a transparency chunk are delivered with alpha.
#include <png.h>

#include <algorithm>
#include <bit>
#include <csetjmp>

#include "runtime/screen/picture_readers.h"

namespace {

// Deflate cannot expand data more than 1032 times; a picture needing more than that from
// this file's size cannot be in it, so its buffer is never allocated.
constexpr size_t kMaxDeflateExpansion = 1032;
// Ancillary chunks are not used; this bounds what libpng keeps of them.
constexpr png_alloc_size_t kMaxChunkBytes = 1 << 20;

struct MemorySource {
  PictureBytes bytes;
  size_t at = 0;
};

void ReadFromMemory(png_structp png, png_bytep out, size_t length) {
  auto* source = static_cast<MemorySource*>(png_get_io_ptr(png));
  if (length > source->bytes.size() - source->at) png_error(png, "truncated");
  std::copy_n(source->bytes.data() + source->at, length, out);
  source->at += length;
}

[[noreturn]] void LeavePngOnError(png_structp png, png_const_charp) { png_longjmp(png, 1); }
void IgnoreWarning(png_structp, png_const_charp) {}

// The size of the filtered rows the compressed data must hold.
size_t FilteredRowsSize(png_structp png, png_infop info) {
  const size_t width = png_get_image_width(png, info), height = png_get_image_height(png, info);
  const size_t bits = size_t{png_get_bit_depth(png, info)} * png_get_channels(png, info);
  return height * (1 + (width * bits + 7) / 8);
}

// Every colour type and depth becomes 8-bit blue, green, red, alpha: 0xAARRGGBB words on
// this little-endian machine.
void AskForBgra(png_structp png, png_infop info) {
  static_assert(std::endian::native == std::endian::little);
  const int colourType = png_get_color_type(png, info);
  png_set_strip_16(png);
  png_set_expand(png);  // palette to RGB, grey below 8 bits to 8 bits, tRNS to alpha
  if (!(colourType & PNG_COLOR_MASK_COLOR)) png_set_gray_to_rgb(png);
  png_set_filler(png, 0xFF, PNG_FILLER_AFTER);
  png_set_bgr(png);
  png_set_interlace_handling(png);
  png_read_update_info(png, info);
}

// Only C objects live in this frame, so leaving it by longjmp skips no destructor; the
// picture's buffer is the caller's.
bool Decode(PictureBytes bytes, DecodedPicture& picture, std::vector<png_bytep>& rows) {
  png_structp png = png_create_read_struct(PNG_LIBPNG_VER_STRING, nullptr, LeavePngOnError,
                                           IgnoreWarning);
  if (!png) return false;
  png_infop info = png_create_info_struct(png);
  if (!info || setjmp(png_jmpbuf(png))) {
    png_destroy_read_struct(&png, &info, nullptr);
    return false;
  }
  MemorySource source{bytes};
  png_set_read_fn(png, &source, ReadFromMemory);
  png_set_user_limits(png, kMaxPictureSide, kMaxPictureSide);
  png_set_chunk_malloc_max(png, kMaxChunkBytes);
  // Compressed text and profiles are skipped unread: they are not used, and inflating them
  // could cost more than the picture.
  static const png_byte kUnused[] = "iCCP\0iTXt\0tEXt\0zTXt\0sPLT\0eXIf";
  png_set_keep_unknown_chunks(png, PNG_HANDLE_CHUNK_NEVER, nullptr, 0);
  png_set_keep_unknown_chunks(png, PNG_HANDLE_CHUNK_NEVER, kUnused, sizeof kUnused / 5);
  png_read_info(png, info);
  const size_t width = png_get_image_width(png, info), height = png_get_image_height(png, info);
  if (!PictureSizeAllowed(width, height) ||
      FilteredRowsSize(png, info) / kMaxDeflateExpansion > bytes.size()) {
    png_destroy_read_struct(&png, &info, nullptr);
    return false;
  }
  picture.width = static_cast<int>(width);
  picture.height = static_cast<int>(height);
  picture.hasAlpha = (png_get_color_type(png, info) & PNG_COLOR_MASK_ALPHA) ||
                     png_get_valid(png, info, PNG_INFO_tRNS);
  AskForBgra(png, info);
  picture.argb.resize(width * height);
  rows.resize(height);
  for (size_t y = 0; y < height; ++y)
    rows[y] = reinterpret_cast<png_bytep>(&picture.argb[y * width]);
  // What follows the pixels (text chunks, the end chunk) is not needed, and a file cut
  // after its pixels still shows the whole picture.
  png_read_image(png, rows.data());
  png_destroy_read_struct(&png, &info, nullptr);
  return true;
}

}  // namespace

bool LooksLikePng(PictureBytes bytes) {
  return bytes.size() >= 8 && png_sig_cmp(bytes.data(), 0, 8) == 0;
}

std::optional<DecodedPicture> ReadPngPicture(PictureBytes bytes) {
  if (!LooksLikePng(bytes)) return {};
  DecodedPicture picture;
  std::vector<png_bytep> rows;
  if (!Decode(bytes, picture, rows)) return {};
  return picture;
}
