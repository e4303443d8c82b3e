// JPEG pictures through libjpeg, decoded row by row so that memory grows only with the
// rows the data really holds. A file that ends before its last row is refused rather than
// padded with grey as libjpeg would.
#include <csetjmp>
#include <cstdio>
#include <jpeglib.h>
#include <jerror.h>

#include <bit>

#include "runtime/screen/picture_readers.h"

namespace {

struct JpegErrors {
  jpeg_error_mgr manager;
  std::jmp_buf escape;
};

[[noreturn]] void LeaveOnError(j_common_ptr info) {
  std::longjmp(reinterpret_cast<JpegErrors*>(info->err)->escape, 1);
}

// Warnings are silent, except running out of data, which ends the decoding.
void LeaveOnTruncation(j_common_ptr info, int level) {
  if (level < 0 && info->err->msg_code == JWRN_JPEG_EOF) LeaveOnError(info);
}

void IgnoreMessage(j_common_ptr) {}

// Only C objects live in this frame, so leaving it by longjmp skips no destructor.
bool Decode(PictureBytes bytes, DecodedPicture& picture) {
  jpeg_decompress_struct info{};
  JpegErrors errors{};
  info.err = jpeg_std_error(&errors.manager);
  errors.manager.error_exit = LeaveOnError;
  errors.manager.emit_message = LeaveOnTruncation;
  errors.manager.output_message = IgnoreMessage;
  if (setjmp(errors.escape)) {
    jpeg_destroy_decompress(&info);
    return false;
  }
  jpeg_create_decompress(&info);
  jpeg_mem_src(&info, bytes.data(), bytes.size());
  jpeg_read_header(&info, TRUE);
  if (!PictureSizeAllowed(info.image_width, info.image_height)) {
    jpeg_destroy_decompress(&info);
    return false;
  }
  // BGRA bytes are 0xAARRGGBB words on this little-endian machine; libjpeg sets A to 0xFF.
  static_assert(std::endian::native == std::endian::little);
  info.out_color_space = JCS_EXT_BGRA;
  jpeg_start_decompress(&info);
  const size_t width = info.output_width;
  picture.width = static_cast<int>(info.output_width);
  picture.height = static_cast<int>(info.output_height);
  while (info.output_scanline < info.output_height) {
    const size_t row = info.output_scanline;
    picture.argb.resize((row + 1) * width);
    JSAMPROW out = reinterpret_cast<JSAMPROW>(&picture.argb[row * width]);
    jpeg_read_scanlines(&info, &out, 1);
  }
  jpeg_finish_decompress(&info);
  jpeg_destroy_decompress(&info);
  return true;
}

}  // namespace

bool LooksLikeJpeg(PictureBytes bytes) {
  return bytes.size() >= 3 && bytes[0] == 0xFF && bytes[1] == 0xD8 && bytes[2] == 0xFF;
}

std::optional<DecodedPicture> ReadJpegPicture(PictureBytes bytes) {
  if (!LooksLikeJpeg(bytes)) return {};
  DecodedPicture picture;
  if (!Decode(bytes, picture)) return {};
  return picture;
}
