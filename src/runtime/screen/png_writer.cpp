/*
 * Encodes a picture the program made, given as 0xAARRGGBB words, as an 8-bit RGBA PNG held in
 * memory. EncodePng repacks the pixels into bytes, then drives libpng with AppendToVector as its
 * write callback, so each chunk libpng emits is appended to the returned vector. A libpng error
 * jumps through LeaveOnError back to the setjmp in EncodePng.
 */
#include "runtime/screen/png_writer.h"

#include <png.h>

#include <csetjmp>

#include "runtime/screen/picture_readers.h"

namespace {

void AppendToVector(png_structp png, png_bytep data, size_t length) {
  auto* out = static_cast<std::vector<uint8_t>*>(png_get_io_ptr(png));
  out->insert(out->end(), data, data + length);
}

void NoFlush(png_structp) {}
[[noreturn]] void LeaveOnError(png_structp png, png_const_charp) { png_longjmp(png, 1); }
void IgnoreWarning(png_structp, png_const_charp) {}

}  // namespace

std::vector<uint8_t> EncodePng(int width, int height, const std::vector<uint32_t>& argb) {
  std::vector<uint8_t> out;
  if (!PictureSizeAllowed(width, height) ||
      argb.size() != static_cast<size_t>(width) * static_cast<size_t>(height))
    return out;
  std::vector<uint8_t> rows(argb.size() * 4);
  for (size_t i = 0; i < argb.size(); ++i) {
    // Each pixel becomes R, G, B, A bytes, the order RGB_ALPHA at depth 8 stores them in:
    // 0x80FF2010 gives FF 20 10 80.
    rows[i * 4 + 0] = static_cast<uint8_t>(argb[i] >> 16);
    rows[i * 4 + 1] = static_cast<uint8_t>(argb[i] >> 8);
    rows[i * 4 + 2] = static_cast<uint8_t>(argb[i]);
    rows[i * 4 + 3] = static_cast<uint8_t>(argb[i] >> 24);
  }
  png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, LeaveOnError,
                                            IgnoreWarning);
  if (!png) return out;
  png_infop info = png_create_info_struct(png);
  if (!info || setjmp(png_jmpbuf(png))) {
    png_destroy_write_struct(&png, &info);
    // The result is not `out`, which may already hold part of a written stream.
    return {};
  }
  png_set_write_fn(png, &out, AppendToVector, NoFlush);
  png_set_IHDR(png, info, width, height, 8, PNG_COLOR_TYPE_RGB_ALPHA, PNG_INTERLACE_NONE,
               PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
  png_write_info(png, info);
  for (int y = 0; y < height; ++y)
    png_write_row(png, rows.data() + static_cast<size_t>(y) * width * 4);
  png_write_end(png, nullptr);
  png_destroy_write_struct(&png, &info);
  return out;
}
