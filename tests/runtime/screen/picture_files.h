#pragma once
// Small picture files made byte by byte (BMP, TGA) or through the format's own library
// (PNG, JPEG, TIFF), as the screen tests need them.
#include <png.h>
#include <tiffio.h>

#include <algorithm>
#include <csetjmp>
#include <cstdint>
#include <cstdio>
#include <jpeglib.h>
#include <string>
#include <vector>

#include "runtime/screen/images.h"
#include "runtime/screen/picture_readers.h"

namespace picture_files {

// The registry as the engine sets it up at start.
inline void EnableEveryDecoder() {
  ResetDecoderRegistry();
  EnableJpegDecoder();
  EnablePngDecoder();
  EnableTiffDecoder();
  EnableTgaDecoder();
}

inline PictureBytes AsBytes(const std::string& bytes) {
  return {reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size()};
}

inline void PutLe16(std::string& out, uint32_t v) {
  out += static_cast<char>(v & 0xFF);
  out += static_cast<char>(v >> 8 & 0xFF);
}

inline void PutLe32(std::string& out, uint32_t v) {
  PutLe16(out, v & 0xFFFF);
  PutLe16(out, v >> 16);
}

inline void PutLe32At(std::string& out, size_t at, uint32_t v) {
  for (int i = 0; i < 4; ++i) out[at + i] = static_cast<char>(v >> (8 * i) & 0xFF);
}

// A bitmap with a 40-byte header. Rows are given top first, unpadded; they are padded to 4
// bytes and stored bottom-up unless topDown. The palette is 0x00RRGGBB colours.
inline std::string MakeBmp(int width, int height, int bits, const std::vector<std::string>& rows,
                           const std::vector<uint32_t>& palette = {}, bool topDown = false,
                           uint32_t compression = 0, const std::vector<uint32_t>& masks = {}) {
  std::string extra;
  for (uint32_t mask : masks) PutLe32(extra, mask);
  for (uint32_t colour : palette) PutLe32(extra, colour);
  size_t stride = (static_cast<size_t>(width) * bits + 31) / 32 * 4;
  std::string pixels;
  for (size_t i = 0; i < rows.size(); ++i) {
    std::string row = rows[topDown ? i : rows.size() - 1 - i];
    row.resize(std::max(row.size(), stride), '\0');
    pixels += row;
  }
  std::string out = "BM";
  PutLe32(out, static_cast<uint32_t>(54 + extra.size() + pixels.size()));
  PutLe32(out, 0);
  PutLe32(out, static_cast<uint32_t>(54 + extra.size()));
  PutLe32(out, 40);
  PutLe32(out, static_cast<uint32_t>(width));
  PutLe32(out, static_cast<uint32_t>(topDown ? -height : height));
  PutLe16(out, 1);
  PutLe16(out, static_cast<uint32_t>(bits));
  PutLe32(out, compression);
  PutLe32(out, static_cast<uint32_t>(pixels.size()));
  PutLe32(out, 2835);
  PutLe32(out, 2835);
  PutLe32(out, static_cast<uint32_t>(palette.size()));
  PutLe32(out, 0);
  return out + extra + pixels;
}

// A Targa file: header, an identification field, then the given pixel data as it is.
inline std::string MakeTga(int imageType, int width, int height, int bits, int descriptor,
                           const std::string& data, const std::string& identification = "") {
  std::string out;
  out += static_cast<char>(identification.size());
  out += '\0';  // no colour map
  out += static_cast<char>(imageType);
  out += std::string(5, '\0');  // colour map fields (none)
  PutLe16(out, 0);              // x origin
  PutLe16(out, 0);              // y origin
  PutLe16(out, static_cast<uint32_t>(width));
  PutLe16(out, static_cast<uint32_t>(height));
  out += static_cast<char>(bits);
  out += static_cast<char>(descriptor);
  return out + identification + data;
}

// Pixels given as 0xAARRGGBB, top row first.
inline std::string MakePng(int width, int height, const std::vector<uint32_t>& argb, bool alpha) {
  png_image image{};
  image.version = PNG_IMAGE_VERSION;
  image.width = static_cast<png_uint_32>(width);
  image.height = static_cast<png_uint_32>(height);
  image.format = alpha ? PNG_FORMAT_BGRA : PNG_FORMAT_BGR;
  std::vector<uint8_t> samples;
  for (uint32_t p : argb) {
    samples.push_back(p & 0xFF);
    samples.push_back(p >> 8 & 0xFF);
    samples.push_back(p >> 16 & 0xFF);
    if (alpha) samples.push_back(p >> 24 & 0xFF);
  }
  png_alloc_size_t size = 0;
  png_image_write_to_memory(&image, nullptr, &size, 0, samples.data(), 0, nullptr);
  std::string out(size, '\0');
  png_image_write_to_memory(&image, out.data(), &size, 0, samples.data(), 0, nullptr);
  out.resize(size);
  return out;
}

// How a test JPEG stores its data: one baseline scan, the usual progressive scans, or one
// scan for each coefficient of each component (190 scans for three components).
enum class JpegScans { kBaseline, kProgressive, kOneScanPerCoefficient };

// A best-quality JPEG of `components` samples a pixel in the colour space given, top row
// first. Four-colour files are not subsampled and keep libjpeg's Adobe marker unless told.
inline std::string MakeJpegOfSamples(int width, int height, const std::vector<uint8_t>& samples,
                                     int components, J_COLOR_SPACE input, J_COLOR_SPACE stored,
                                     JpegScans scans = JpegScans::kBaseline,
                                     bool adobeMarker = true) {
  jpeg_compress_struct info{};
  jpeg_error_mgr errors{};
  info.err = jpeg_std_error(&errors);
  jpeg_create_compress(&info);
  unsigned char* buffer = nullptr;
  unsigned long size = 0;
  jpeg_mem_dest(&info, &buffer, &size);
  info.image_width = static_cast<JDIMENSION>(width);
  info.image_height = static_cast<JDIMENSION>(height);
  info.input_components = components;
  info.in_color_space = input;
  jpeg_set_defaults(&info);
  jpeg_set_colorspace(&info, stored);
  jpeg_set_quality(&info, 100, TRUE);
  if (stored == JCS_CMYK || stored == JCS_YCCK) {
    for (int c = 0; c < info.num_components; ++c)
      info.comp_info[c].h_samp_factor = info.comp_info[c].v_samp_factor = 1;
    info.write_Adobe_marker = adobeMarker;
  }
  std::vector<jpeg_scan_info> script;
  if (scans == JpegScans::kProgressive) jpeg_simple_progression(&info);
  if (scans == JpegScans::kOneScanPerCoefficient) {
    script.push_back({info.num_components, {0, 1, 2, 3}, 0, 0, 0, 0});
    for (int c = 0; c < info.num_components; ++c)
      for (int k = 1; k < 64; ++k) script.push_back({1, {c}, k, k, 0, 0});
    info.scan_info = script.data();
    info.num_scans = static_cast<int>(script.size());
  }
  jpeg_start_compress(&info, TRUE);
  for (int y = 0; y < height; ++y) {
    JSAMPROW row = const_cast<JSAMPROW>(&samples[static_cast<size_t>(y) * width * components]);
    jpeg_write_scanlines(&info, &row, 1);
  }
  jpeg_finish_compress(&info);
  jpeg_destroy_compress(&info);
  std::string out(reinterpret_cast<char*>(buffer), size);
  free(buffer);
  return out;
}

// A best-quality JPEG of 0x00RRGGBB pixels, top row first.
inline std::string MakeJpeg(int width, int height, const std::vector<uint32_t>& rgb,
                            JpegScans scans = JpegScans::kBaseline) {
  std::vector<uint8_t> samples;
  for (uint32_t p : rgb) {
    samples.push_back(p >> 16 & 0xFF);
    samples.push_back(p >> 8 & 0xFF);
    samples.push_back(p & 0xFF);
  }
  return MakeJpegOfSamples(width, height, samples, 3, JCS_RGB, JCS_YCbCr, scans);
}

struct TiffLayout {
  int orientation = ORIENTATION_TOPLEFT;
  uint16_t alpha = EXTRASAMPLE_UNASSALPHA;  // what the fourth sample is, when there is one
  uint32_t tileSide = 0;                    // 0: one row per strip
  uint16_t compression = COMPRESSION_NONE;
};

// An 8-bit RGB or RGBA TIFF of 0xAARRGGBB pixels, rows given top first and stored as the
// layout says. Associated alpha is stored premultiplied, as such files hold it.
inline std::string MakeTiff(const std::string& path, int width, int height,
                            const std::vector<uint32_t>& argb, bool alpha,
                            const TiffLayout& layout) {
  TIFF* tiff = TIFFOpen(path.c_str(), "w");
  const int samples = alpha ? 4 : 3;
  TIFFSetField(tiff, TIFFTAG_IMAGEWIDTH, width);
  TIFFSetField(tiff, TIFFTAG_IMAGELENGTH, height);
  TIFFSetField(tiff, TIFFTAG_SAMPLESPERPIXEL, samples);
  TIFFSetField(tiff, TIFFTAG_BITSPERSAMPLE, 8);
  TIFFSetField(tiff, TIFFTAG_PHOTOMETRIC, PHOTOMETRIC_RGB);
  TIFFSetField(tiff, TIFFTAG_PLANARCONFIG, PLANARCONFIG_CONTIG);
  TIFFSetField(tiff, TIFFTAG_ORIENTATION, layout.orientation);
  TIFFSetField(tiff, TIFFTAG_COMPRESSION, layout.compression);
  if (alpha) TIFFSetField(tiff, TIFFTAG_EXTRASAMPLES, 1, &layout.alpha);
  auto stored = [&](int x, int y, uint8_t* out) {
    const bool bottomUp = layout.orientation == ORIENTATION_BOTLEFT ||
                          layout.orientation == ORIENTATION_BOTRIGHT;
    const bool rightToLeft = layout.orientation == ORIENTATION_TOPRIGHT ||
                             layout.orientation == ORIENTATION_BOTRIGHT;
    const uint32_t p = argb[static_cast<size_t>((bottomUp ? height - 1 - y : y) * width +
                                                (rightToLeft ? width - 1 - x : x))];
    const uint32_t a = p >> 24;
    auto channel = [&](int shift) {
      const uint32_t c = p >> shift & 0xFF;
      return static_cast<uint8_t>(
          alpha && layout.alpha == EXTRASAMPLE_ASSOCALPHA ? (c * a + 127) / 255 : c);
    };
    out[0] = channel(16), out[1] = channel(8), out[2] = channel(0);
    if (alpha) out[3] = static_cast<uint8_t>(a);
  };
  if (layout.tileSide == 0) {
    TIFFSetField(tiff, TIFFTAG_ROWSPERSTRIP, 1);
    std::vector<uint8_t> row(static_cast<size_t>(width) * samples);
    for (int y = 0; y < height; ++y) {
      for (int x = 0; x < width; ++x) stored(x, y, &row[static_cast<size_t>(x * samples)]);
      TIFFWriteScanline(tiff, row.data(), static_cast<uint32_t>(y), 0);
    }
  } else {
    const int side = static_cast<int>(layout.tileSide);
    TIFFSetField(tiff, TIFFTAG_TILEWIDTH, layout.tileSide);
    TIFFSetField(tiff, TIFFTAG_TILELENGTH, layout.tileSide);
    std::vector<uint8_t> tile(static_cast<size_t>(side) * side * samples);
    for (int top = 0; top < height; top += side) {
      for (int left = 0; left < width; left += side) {
        std::fill(tile.begin(), tile.end(), 0);
        for (int y = top; y < std::min(height, top + side); ++y)
          for (int x = left; x < std::min(width, left + side); ++x)
            stored(x, y, &tile[static_cast<size_t>(((y - top) * side + (x - left)) * samples)]);
        TIFFWriteTile(tiff, tile.data(), static_cast<uint32_t>(left), static_cast<uint32_t>(top), 0,
                      0);
      }
    }
  }
  TIFFClose(tiff);
  return path;
}

inline std::string MakeTiff(const std::string& path, int width, int height,
                            const std::vector<uint32_t>& argb, bool alpha,
                            int orientation = ORIENTATION_TOPLEFT) {
  TiffLayout layout;
  layout.orientation = orientation;
  return MakeTiff(path, width, height, argb, alpha, layout);
}

}  // namespace picture_files
