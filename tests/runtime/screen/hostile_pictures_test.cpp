// Truncated, corrupt and hostile picture files: every reader refuses them without crashing
// and without allocating for sizes the data cannot fill.
#include <gtest/gtest.h>

#include <functional>

#include "runtime/base/scratch_directory.h"
#include "runtime/screen/picture_decoding.h"
#include "runtime/screen/picture_files.h"
#include "runtime/screen/images.h"

namespace {

using namespace picture_files;

// Builds `count` pixels of three bytes each (i, 3i and 7i, wrapping as char), so the result is 3 *
// count bytes and no two neighbouring pixels are equal.
std::string Rgb(int count) {
  std::string out;
  for (int i = 0; i < count; ++i) out += std::string{char(i), char(i * 3), char(i * 7)};
  return out;
}

// Targa run-length data: `runs` packets, each eight copies of one pixel.
std::string RunsOfEight(int runs) {
  std::string out;
  // Header 0x87 has the top bit set, which marks a run, and its low seven bits are 7, meaning 8
  // copies. Each packet is therefore 4 bytes covering 8 pixels.
  for (int i = 0; i < runs; ++i) out += "\x87" + Rgb(1);
  return out;
}

// PNG chunks carry a CRC over type and data; a patched header needs a fresh one.
uint32_t Crc32(const std::string& bytes) {
  // Standard CRC-32 (reflected, initial and final inversion), as PNG uses for each chunk.
  uint32_t crc = 0xFFFFFFFF;
  for (unsigned char byte : bytes) {
    crc ^= byte;
    for (int k = 0; k < 8; ++k) crc = crc & 1 ? 0xEDB88320 ^ (crc >> 1) : crc >> 1;
  }
  return ~crc;
}

// Overwrites four bytes in place, most significant first. `at + 4` must not exceed the string's
// size.
void PutBe32(std::string& out, size_t at, uint32_t v) {
  for (int i = 0; i < 4; ++i) out[at + i] = static_cast<char>(v >> (24 - 8 * i));
}

std::string PngClaiming(uint32_t width, uint32_t height) {
  // A real 4 x 4 opaque PNG whose IHDR then gets false dimensions. The IHDR data starts at byte
  // 16, after the 8-byte signature, the 4-byte length and "IHDR".
  std::string png = MakePng(4, 4, std::vector<uint32_t>(16, 0xFF336699), false);
  PutBe32(png, 16, width);
  PutBe32(png, 20, height);
  // The CRC covers bytes 12 to 28: the 4-byte type plus 13 data bytes. It follows at 12 + 17 = 29,
  // so only the sizes are false and the CRC check passes.
  PutBe32(png, 29, Crc32(png.substr(12, 17)));  // "IHDR" and its 13 bytes
  return png;
}

std::string TiffBytes(int width, int height) {
  // MakeTiff writes through a path, so the file goes to a scratch directory and its bytes are
  // taken back as a string.
  ScratchDirectory directory;
  MakeTiff(directory.Path() + "t.tif", width, height,
           std::vector<uint32_t>(static_cast<size_t>(width) * height, 0xFF123456), false);
  return directory.Take("t.tif");
}

std::vector<uint32_t> GradientColours(int count) {
  std::vector<uint32_t> out;
  // Alpha is forced to 0xFF. For the 64 colours used here, 63 * 0x030507 still fits in the low 24
  // bits.
  for (int i = 0; i < count; ++i) out.push_back(0xFF000000u | static_cast<uint32_t>(i * 0x030507));
  return out;
}

class HostilePictures : public ::testing::Test {
 protected:
  // With every decoder registered, a refusal comes from the reader itself and not from a format
  // being switched off.
  void SetUp() override { EnableEveryDecoder(); }

  // One good file of each format, 8 x 8.
  static std::vector<std::pair<const char*, std::string>> GoodFiles() {
    // Eight identical rows of 8 pixels, 24 bytes each, top row first.
    std::vector<std::string> rows(8, Rgb(8));
    // bmp8 fills every pixel with index 1 of a two-colour palette. tga is type 2 (raw), and
    // tga_rle is type 10 with 8 runs of 8, making the required 64 pixels.
    return {
        {"bmp", MakeBmp(8, 8, 24, rows)},
        {"bmp8",
         MakeBmp(8, 8, 8, std::vector<std::string>(8, std::string(8, '\1')), {0, 0xFFFFFF})},
        {"tga", MakeTga(2, 8, 8, 24, 0, Rgb(64))},
        {"tga_rle", MakeTga(10, 8, 8, 24, 0, RunsOfEight(8))},
        {"png", MakePng(8, 8, GradientColours(64), true)},
        {"jpeg", MakeJpeg(8, 8, GradientColours(64))},
        {"tiff", TiffBytes(8, 8)},
    };
  }
};

TEST_F(HostilePictures, GoodFilesDecode) {
  for (auto& [name, bytes] : GoodFiles()) {
    SCOPED_TRACE(name);
    // DecodePicture gets only bytes, with no file name, so it must recognise each format from its
    // content.
    std::optional<DecodedPicture> picture = DecodePicture(AsBytes(bytes));
    ASSERT_TRUE(picture);
    EXPECT_EQ(picture->width, 8);
    EXPECT_EQ(picture->height, 8);
  }
}

// Every shorter prefix and every file with one byte spoiled decodes to nothing or to a
// whole picture; truncation inside the pixels always gives nothing.
TEST_F(HostilePictures, TruncationsAndSpoiledBytesNeverCrash) {
  for (auto& [name, good] : GoodFiles()) {
    SCOPED_TRACE(name);
    // Every prefix from empty to one byte short of the whole file is tried.
    for (size_t length = 0; length < good.size(); ++length) {
      std::optional<DecodedPicture> picture = DecodePicture(AsBytes(good.substr(0, length)));
      if (picture) {
        // Any accepted result must hold exactly width * height pixels, never a partly filled
        // buffer.
        EXPECT_EQ(picture->argb.size(), size_t(picture->width) * size_t(picture->height));
      }
      // A 24-bit 8 x 8 BMP is 54 + 8 * 24 = 246 bytes, so every prefix under 123 bytes must be
      // refused.
      if (length < good.size() / 2) {
        EXPECT_FALSE(picture) << "prefix of " << length << " bytes";
      }
    }
    for (size_t at = 0; at < good.size(); ++at) {
      // Each byte is set in turn to zero, to all ones and to the sign bit alone, to reach zero
      // sizes, maximal values and negative fields.
      for (char spoil : {'\x00', '\xFF', '\x80'}) {
        std::string bad = good;
        bad[at] = spoil;
        std::optional<DecodedPicture> picture = DecodePicture(AsBytes(bad));
        if (picture) {
          EXPECT_EQ(picture->argb.size(), size_t(picture->width) * size_t(picture->height));
        }
      }
    }
  }
}

struct HostileCase {
  const char* name;
  std::function<std::string()> make;
};

// Inherits HostilePictures so each case runs with every decoder enabled.
class HostileFile : public HostilePictures, public ::testing::WithParamInterface<HostileCase> {};

TEST_P(HostileFile, IsRefused) {
  std::string bytes = GetParam().make();
  EXPECT_FALSE(DecodePicture(AsBytes(bytes)));
}

// Starts from a valid 2 x 2 24-bit bitmap and overwrites one little-endian 32-bit header field.
// Offset 10 is the data offset, 14 the header size, 18 the width, 22 the height and 30 the
// compression.
std::string BmpWithField(size_t at, uint32_t value) {
  std::string bmp = MakeBmp(2, 2, 24, {Rgb(2), Rgb(2)});
  PutLe32At(bmp, at, value);
  return bmp;
}

// Each case builds its bytes lazily and is named by its `name`, which must be a valid test name.
INSTANTIATE_TEST_SUITE_P(
    Pictures, HostileFile,
    ::testing::Values(
        HostileCase{"bmp_zero_width", [] { return BmpWithField(18, 0); }},
        HostileCase{"bmp_zero_height", [] { return BmpWithField(22, 0); }},
        HostileCase{"bmp_negative_width", [] { return BmpWithField(18, 0xFFFFFFFE); }},
        HostileCase{"bmp_most_negative_height", [] { return BmpWithField(22, 0x80000000); }},
        HostileCase{"bmp_too_wide", [] { return BmpWithField(18, 16385); }},
        HostileCase{"bmp_huge_size_tiny_data", [] { return BmpWithField(18, 16384); }},
        HostileCase{"bmp_data_offset_past_end", [] { return BmpWithField(10, 0xFFFFFF00); }},
        HostileCase{"bmp_header_size_zero", [] { return BmpWithField(14, 0); }},
        HostileCase{"bmp_header_size_huge", [] { return BmpWithField(14, 0xFFFFFFF0); }},
        HostileCase{"bmp_run_length_on_24_bits", [] { return BmpWithField(30, 1); }},
        HostileCase{"bmp_odd_depth",
                    [] {
                      std::string bmp = MakeBmp(2, 2, 24, {Rgb(2), Rgb(2)});
                      // Byte 28 is the low byte of the bits-per-pixel field, and 7 is a depth none
                      // of the tests' files use.
                      bmp[28] = 7;
                      return bmp;
                    }},
        HostileCase{"bmp_palette_index_beyond_palette",
                    [] {
                      // The palette holds two colours, so index 5 points past it.
                      return MakeBmp(2, 1, 8, {std::string("\x00\x05", 2)}, {0, 0xFFFFFF});
                    }},
        HostileCase{"bmp_no_palette",
                    [] { return MakeBmp(2, 1, 8, {std::string("\x00\x01", 2)}); }},
        HostileCase{"bmp_rows_missing",
                    [] {
                      // The header declares 4 rows, but MakeBmp stores only the 2 rows given,
                      // leaving half the pixel data absent.
                      return MakeBmp(2, 4, 24, {Rgb(2), Rgb(2)});
                    }},
        HostileCase{"tga_zero_width", [] { return MakeTga(2, 0, 2, 24, 0, Rgb(4)); }},
        HostileCase{"tga_too_tall", [] { return MakeTga(2, 1, 16385, 24, 0, Rgb(16385)); }},
        HostileCase{"tga_pixels_missing", [] { return MakeTga(2, 4, 4, 24, 0, Rgb(15)); }},
        HostileCase{"tga_huge_size_tiny_data",
                    [] { return MakeTga(10, 16384, 16384, 24, 0, "\xFF" + Rgb(1)); }},
        HostileCase{"tga_run_past_last_pixel",
                    [] { return MakeTga(10, 2, 2, 24, 0, "\x84" + Rgb(1)); }},
        HostileCase{"tga_raw_packet_past_data",
                    [] { return MakeTga(10, 2, 2, 24, 0, "\x03" + Rgb(2)); }},
        HostileCase{"tga_packets_run_out",
                    [] { return MakeTga(10, 2, 2, 24, 0, "\x81" + Rgb(1)); }},
        HostileCase{"tga_identification_past_end",
                    [] {
                      std::string tga = MakeTga(2, 1, 1, 24, 0, Rgb(1));
                      // The identification length becomes 255, but only 3 pixel bytes follow the
                      // 18-byte header.
                      tga[0] = '\xFF';
                      return tga;
                    }},
        HostileCase{"png_too_wide",
                    [] { return MakePng(16385, 1, std::vector<uint32_t>(16385), false); }},
        HostileCase{"png_huge_size_tiny_data", [] { return PngClaiming(16384, 16384); }},
        HostileCase{"png_zero_size", [] { return PngClaiming(0, 4); }},
        HostileCase{"png_rows_missing", [] { return PngClaiming(4, 400); }},
        HostileCase{"png_bad_header_crc",
                    [] {
                      std::string png = MakePng(4, 4, std::vector<uint32_t>(16), false);
                      // Flips one bit of the IHDR CRC at byte 29, leaving the header fields
                      // themselves intact.
                      png[29] ^= 1;
                      return png;
                    }},
        HostileCase{"jpeg_too_wide",
                    [] { return MakeJpeg(16385, 1, std::vector<uint32_t>(16385)); }},
        HostileCase{"jpeg_cut_in_half",
                    [] {
                      std::string jpeg = MakeJpeg(64, 64, GradientColours(64 * 64));
                      // Keeps the first half of a 64 x 64 JPEG.
                      return jpeg.substr(0, jpeg.size() / 2);
                    }},
        HostileCase{"tiff_too_wide", [] { return TiffBytes(16385, 1); }},
        HostileCase{"tiff_cut_in_pixels",
                    [] {
                      std::string tiff = TiffBytes(64, 64);
                      return tiff.substr(0, tiff.size() / 2);
                    }}),
    [](const auto& info) { return std::string(info.param.name); });

// Just over the pixel limit, each file a few bytes to a few megabytes, and each one a
// picture its reader would otherwise decode in full.
constexpr int kOverWidth = 8001, kOverHeight = 8000;

// A 1-bit greyscale PNG of all-zero rows, which deflate shrinks to a small file whatever the size.
std::string BlankOneBitPng(int width, int height) {
  png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
  png_infop info = png_create_info_struct(png);
  std::string out;
  png_set_write_fn(
      png, &out,
      [](png_structp p, png_bytep data, size_t length) {
        static_cast<std::string*>(png_get_io_ptr(p))->append(reinterpret_cast<char*>(data), length);
      },
      nullptr);
  png_set_IHDR(png, info, static_cast<png_uint_32>(width), static_cast<png_uint_32>(height), 1,
               PNG_COLOR_TYPE_GRAY, PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT,
               PNG_FILTER_TYPE_DEFAULT);
  png_write_info(png, info);
  // For 8001 pixels one row is (8001 + 7) / 8 = 1001 bytes, all zero.
  std::vector<uint8_t> row(static_cast<size_t>(width + 7) / 8);
  for (int y = 0; y < height; ++y) png_write_row(png, row.data());
  png_write_end(png, info);
  png_destroy_write_struct(&png, &info);
  return out;
}

std::string BlankOneBitTiff(int width, int height) {
  ScratchDirectory directory;
  TIFF* tiff = TIFFOpen((directory.Path() + "b.tif").c_str(), "w");
  TIFFSetField(tiff, TIFFTAG_IMAGEWIDTH, width);
  TIFFSetField(tiff, TIFFTAG_IMAGELENGTH, height);
  TIFFSetField(tiff, TIFFTAG_BITSPERSAMPLE, 1);
  TIFFSetField(tiff, TIFFTAG_SAMPLESPERPIXEL, 1);
  TIFFSetField(tiff, TIFFTAG_PHOTOMETRIC, PHOTOMETRIC_MINISBLACK);
  TIFFSetField(tiff, TIFFTAG_COMPRESSION, COMPRESSION_ADOBE_DEFLATE);
  // Puts all rows in one strip, so the whole picture is one deflate stream of zeros.
  TIFFSetField(tiff, TIFFTAG_ROWSPERSTRIP, height);
  std::vector<uint8_t> row(static_cast<size_t>(width + 7) / 8);
  for (int y = 0; y < height; ++y) TIFFWriteScanline(tiff, row.data(), static_cast<uint32_t>(y), 0);
  TIFFClose(tiff);
  return directory.Take("b.tif");
}

std::string BlankOneBitBmp(int width, int height) {
  // Builds one 1-bit row with a black and white palette, then overwrites the height at offset 22
  // and appends the remaining zero rows.
  std::string bmp = MakeBmp(width, 1, 1, {std::string()}, {0, 0xFFFFFF});
  PutLe32At(bmp, 22, static_cast<uint32_t>(height));
  // A row is padded to 4 bytes: (8001 + 31) / 32 * 4 = 1004 bytes. The 7999 extra rows add
  // 8,030,996 bytes, under the 10 MiB check below.
  return bmp + std::string(static_cast<size_t>(height - 1) * ((width + 31) / 32 * 4), '\0');
}

TEST_F(HostilePictures, PicturesOverTheLimitAreRefusedBeforeDecoding) {
  // The limit is on total pixels. 8000 * 8000 = 64,000,000 and 16384 * 3906 = 63,995,904 pass,
  // while 8001 * 8000 = 64,008,000 does not.
  EXPECT_TRUE(PictureSizeAllowed(8000, 8000));
  EXPECT_TRUE(PictureSizeAllowed(16384, 3906));
  EXPECT_FALSE(PictureSizeAllowed(kOverWidth, kOverHeight));
  EXPECT_FALSE(PictureSizeAllowed(16384, 16384));
  const size_t pixels = size_t{kOverWidth} * kOverHeight;
  const std::pair<const char*, std::string> files[] = {
      {"png", BlankOneBitPng(kOverWidth, kOverHeight)},
      {"tiff", BlankOneBitTiff(kOverWidth, kOverHeight)},
      {"bmp", BlankOneBitBmp(kOverWidth, kOverHeight)},
      {"tga_rle", MakeTga(10, kOverWidth, kOverHeight, 24, 0,
                          [&] {
                            std::string runs;
                            // 0xFF is a run of 128. 64,008,000 / 128 gives 500,062 full runs, with
                            // 64 pixels left over.
                            for (size_t i = 0; i < pixels / 128; ++i) runs += "\xFF" + Rgb(1);
                            // The last run covers the remaining 64 pixels: 0x80 + 64 - 1. About 2
                            // MB of packets then describe every pixel exactly.
                            return runs + static_cast<char>(0x80 + pixels % 128 - 1) + Rgb(1);
                          }())},
  };
  for (const auto& [name, bytes] : files) {
    SCOPED_TRACE(name);
    // Each file stays under 10 MiB, so a refusal shows a size check before decoding rather than
    // data the reader would run out of.
    EXPECT_LT(bytes.size(), size_t{10} << 20);
    EXPECT_FALSE(DecodePicture(AsBytes(bytes)));
  }
}

}  // namespace
