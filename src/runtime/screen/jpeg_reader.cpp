// JPEG pictures through libjpeg, decoded row by row so that memory grows only with the
// rows the data really holds. A file that ends before its last row, or whose data segment
// ends early, is refused rather than padded with grey as libjpeg would. CMYK and YCCK
// pictures are converted to RGB.
#include <csetjmp>
#include <cstdio>
#include <jpeglib.h>
#include <jerror.h>

#include <algorithm>
#include <bit>
#include <climits>

#include "runtime/screen/picture_readers.h"

namespace {

// Progressive and multi-scan pictures are held whole as coefficients (128 bytes for each
// 8 x 8 block of each component) until their last scan. Every block costs at least one bit
// of Huffman-coded data, so a file cannot honestly fill more than 1024 bytes of coefficients
// for each of its bytes; beyond the floor, a file that asks for more is refused before
// anything is allocated.
constexpr long kCoefficientBytesPerFileByte = 1024;
constexpr long kCoefficientFloorBytes = 32L << 20;
// Every scan walks all blocks of its components again. Real encoders write about ten;
// a file with hundreds is an attempt at a slow decode.
constexpr int kMaxScans = 100;

struct JpegErrors {
  jpeg_error_mgr manager;
  std::jmp_buf escape;
};

[[noreturn]] void LeaveOnError(j_common_ptr info) {
  std::longjmp(reinterpret_cast<JpegErrors*>(info->err)->escape, 1);
}

// Warnings are silent, except data running out, which ends the decoding: the file ended
// (libjpeg then adds an end marker) or a marker came while a scan still needed data.
void LeaveOnTruncation(j_common_ptr info, int level) {
  const int code = info->err->msg_code;
  if (level < 0 && (code == JWRN_JPEG_EOF || code == JWRN_HIT_MARKER)) LeaveOnError(info);
}

void IgnoreMessage(j_common_ptr) {}

void LimitScans(j_common_ptr info) {
  if (reinterpret_cast<j_decompress_ptr>(info)->input_scan_number > kMaxScans) LeaveOnError(info);
}

// Four-colour pictures: libjpeg turns YCCK into CMYK; Adobe's programs store the inks
// inverted (255 = no ink) and mark their files with an APP14 marker.
void CmykRowToBgra(uint8_t* row, size_t width, bool inverted) {
  for (size_t x = 0; x < width; ++x) {
    uint8_t* p = row + 4 * x;
    const unsigned k = inverted ? p[3] : 255u - p[3];
    auto mix = [&](uint8_t ink) {
      const unsigned light = inverted ? ink : 255u - ink;
      return static_cast<uint8_t>((light * k + 127) / 255);
    };
    const uint8_t red = mix(p[0]), green = mix(p[1]), blue = mix(p[2]);
    p[0] = blue, p[1] = green, p[2] = red, p[3] = 0xFF;
  }
}

// Only C objects live in this frame, so leaving it by longjmp skips no destructor; the
// picture's buffer is the caller's.
bool DecodeJpeg(PictureBytes bytes, DecodedPicture& picture) {
  jpeg_decompress_struct info{};
  JpegErrors errors{};
  jpeg_progress_mgr progress{};
  info.err = jpeg_std_error(&errors.manager);
  errors.manager.error_exit = LeaveOnError;
  errors.manager.emit_message = LeaveOnTruncation;
  errors.manager.output_message = IgnoreMessage;
  if (setjmp(errors.escape)) {
    jpeg_destroy_decompress(&info);
    return false;
  }
  jpeg_create_decompress(&info);
  progress.progress_monitor = LimitScans;
  info.progress = &progress;
  info.mem->max_memory_to_use = std::max<long>(
      kCoefficientFloorBytes,
      static_cast<long>(std::min<size_t>(bytes.size(), LONG_MAX / kCoefficientBytesPerFileByte)) *
          kCoefficientBytesPerFileByte);
  jpeg_mem_src(&info, bytes.data(), bytes.size());
  jpeg_read_header(&info, TRUE);
  if (!PictureSizeAllowed(info.image_width, info.image_height)) {
    jpeg_destroy_decompress(&info);
    return false;
  }
  const bool fourColour = info.jpeg_color_space == JCS_CMYK || info.jpeg_color_space == JCS_YCCK;
  const bool inverted = info.saw_Adobe_marker;
  // BGRA bytes are 0xAARRGGBB words on this little-endian machine; libjpeg sets A to 0xFF.
  // CMYK also takes four bytes a pixel and is converted in place.
  static_assert(std::endian::native == std::endian::little);
  info.out_color_space = fourColour ? JCS_CMYK : JCS_EXT_BGRA;
  jpeg_start_decompress(&info);
  const size_t width = info.output_width;
  picture.width = static_cast<int>(info.output_width);
  picture.height = static_cast<int>(info.output_height);
  // Address space only: pages are touched as rows arrive.
  picture.argb.reserve(width * info.output_height);
  while (info.output_scanline < info.output_height) {
    const size_t row = info.output_scanline;
    picture.argb.resize((row + 1) * width);
    JSAMPROW out = reinterpret_cast<JSAMPROW>(&picture.argb[row * width]);
    jpeg_read_scanlines(&info, &out, 1);
    if (fourColour) CmykRowToBgra(out, width, inverted);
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
  if (!DecodeJpeg(bytes, picture)) return {};
  return picture;
}
