// Windows bitmaps: 1, 4 and 8 bits through the palette, 16 and 32 bits through bit masks
// (5:5:5 and 8:8:8 unless the file gives its own), 24 bits; bottom-up or top-down rows,
// each padded to a multiple of 4 bytes. Run-length encoded 8- and 4-bit bitmaps are read
// by bmp_run_length_reader.cpp.
#include <algorithm>
#include <cstdlib>

#include "runtime/screen/bmp_layout.h"
#include "runtime/screen/picture_readers.h"
#include "runtime/screen/pixel_fields.h"

namespace {

// The file header holds the tag LooksLikeBmp checks and, at offset 10, where the pixel data
// starts.
constexpr size_t kFileHeaderSize = 14;
constexpr uint32_t kCoreHeaderSize = 12;  // the old OS/2 header: 16-bit sizes, 3-byte palette
constexpr uint32_t kInfoHeaderSize = 40;
// Compression codes read at offset 30 of an info header; core headers count as uncompressed.
constexpr uint32_t kUncompressed = 0;
constexpr uint32_t kRunLength8 = 1;
constexpr uint32_t kRunLength4 = 2;
constexpr uint32_t kBitFields = 3;
constexpr uint32_t kAlphaBitFields = 6;

// Appends up to wanted blue, green, red entries, stopping at the pixel data offset or the end of
// the bytes, so a short palette is kept short instead of refused: 256 wanted, 4-byte entries and
// 100 bytes before the data give 25 colours. False only when the palette would start beyond that
// limit.
bool ReadPalette(PictureBytes bytes, size_t start, size_t entrySize, size_t wanted,
                 BmpLayout& layout) {
  size_t end = std::min(layout.dataOffset, bytes.size());
  if (start > end) return false;
  size_t count = std::min(wanted, (end - start) / entrySize);
  for (size_t i = 0; i < count; ++i) {
    size_t at = start + i * entrySize;
    layout.palette.push_back(OpaqueRgb(bytes[at + 2], bytes[at + 1], bytes[at]));
  }
  return true;
}

// 16 bits default to 5:5:5 with the top bit unused, 32 bits to 8:8:8 with the top byte as alpha.
void SetDefaultMasks(BmpLayout& layout) {
  if (layout.bitsPerPixel == 16) {
    layout.masks[0] = 0x7C00, layout.masks[1] = 0x03E0, layout.masks[2] = 0x001F;
  } else if (layout.bitsPerPixel == 32) {
    layout.masks[0] = 0xFF0000, layout.masks[1] = 0xFF00, layout.masks[2] = 0xFF;
    layout.masks[3] = 0xFF000000;
  }
}

// Gives no layout on an unreadable header or a depth and compression that do not match, so the row
// readers only see depths 1, 4, 8, 16, 24 and 32.
std::optional<BmpLayout> ReadLayout(PictureBytes bytes) {
  if (bytes.size() < kFileHeaderSize + 4) return {};
  BmpLayout layout;
  layout.dataOffset = ReadLe32(bytes, 10);
  uint32_t headerSize = ReadLe32(bytes, 14);
  uint32_t compression = kUncompressed;
  size_t paletteEntrySize = 4;
  size_t coloursUsed = 0;
  if (headerSize == kCoreHeaderSize) {
    if (bytes.size() < kFileHeaderSize + kCoreHeaderSize) return {};
    layout.width = ReadLe16(bytes, 18);
    layout.height = ReadLe16(bytes, 20);
    layout.bitsPerPixel = ReadLe16(bytes, 24);
    paletteEntrySize = 3;
  } else if (headerSize >= kInfoHeaderSize && headerSize <= bytes.size()) {
    if (bytes.size() < kFileHeaderSize + kInfoHeaderSize) return {};
    layout.width = static_cast<int32_t>(ReadLe32(bytes, 18));
    layout.height = static_cast<int32_t>(ReadLe32(bytes, 22));
    layout.bitsPerPixel = ReadLe16(bytes, 28);
    compression = ReadLe32(bytes, 30);
    coloursUsed = ReadLe32(bytes, 46);
  } else {
    return {};
  }
  // A negative height marks top-down rows: -480 gives topDown and a height of 480.
  layout.topDown = layout.height < 0;
  layout.height = std::llabs(layout.height);
  if (!PictureSizeAllowed(layout.width, layout.height)) return {};

  int bits = layout.bitsPerPixel;
  if (bits != 1 && bits != 4 && bits != 8 && bits != 16 && bits != 24 && bits != 32) return {};
  SetDefaultMasks(layout);
  if (compression == kBitFields || compression == kAlphaBitFields) {
    if (bits != 16 && bits != 32) return {};
    // The masks follow a 40-byte header and sit at the same place inside the longer ones.
    size_t masksAt = kFileHeaderSize + kInfoHeaderSize;
    // Without an alpha mask masks[3] stays zero, and ReadBmpPicture then skips SettleUnusedAlpha.
    bool hasAlphaMask = compression == kAlphaBitFields || headerSize >= 56;
    if (bytes.size() < masksAt + (hasAlphaMask ? 16 : 12)) return {};
    for (int i = 0; i < 3; ++i) layout.masks[i] = ReadLe32(bytes, masksAt + 4 * i);
    layout.masks[3] = hasAlphaMask ? ReadLe32(bytes, masksAt + 12) : 0;
  } else if (compression == kRunLength8 || compression == kRunLength4) {
    // Run-length bitmaps are always stored bottom-up.
    if (bits != (compression == kRunLength8 ? 8 : 4) || layout.topDown) return {};
    layout.runLength = true;
  } else if (compression != kUncompressed) {
    return {};
  }
  // The palette starts right after the header. Example: 4 bits with 12 colours used want 12
  // entries; 8 bits with none used want all 256.
  if (bits <= 8) {
    size_t fullPalette = size_t{1} << bits;
    size_t wanted = coloursUsed ? std::min(coloursUsed, fullPalette) : fullPalette;
    if (!ReadPalette(bytes, kFileHeaderSize + headerSize, paletteEntrySize, wanted, layout))
      return {};
  }
  return layout;
}

// Reads one row of palette indexes; false on an index the palette does not have.
bool ReadIndexedRow(PictureBytes row, const BmpLayout& layout, uint32_t* out) {
  int bits = layout.bitsPerPixel;
  int perByte = 8 / bits;
  uint32_t indexMask = (1u << bits) - 1;
  for (long long x = 0; x < layout.width; ++x) {
    // Indexes fill each byte from the high bits down: at 4 bits, x = 3 is in byte 1 at shift 8 - 4
    // * 2 = 0, the low nibble.
    int shift = 8 - bits * (static_cast<int>(x % perByte) + 1);
    uint32_t index = row[static_cast<size_t>(x / perByte)] >> shift & indexMask;
    // An index past a palette cut short by ReadPalette refuses the whole picture.
    if (index >= layout.palette.size()) return false;
    out[x] = layout.palette[index];
  }
  return true;
}

// Splits little-endian 16- or 32-bit words by the layout's masks; alpha is taken only at 32 bits,
// so a 16-bit alpha mask is ignored.
void ReadPackedRow(PictureBytes row, const BmpLayout& layout, uint32_t* out) {
  const MaskChannel red(layout.masks[0]), green(layout.masks[1]), blue(layout.masks[2]);
  const MaskChannel alpha(layout.bitsPerPixel == 32 ? layout.masks[3] : 0);
  for (long long x = 0; x < layout.width; ++x) {
    size_t at = static_cast<size_t>(x);
    uint32_t pixel = layout.bitsPerPixel == 16 ? ReadLe16(row, at * 2) : ReadLe32(row, at * 4);
    uint32_t colour = OpaqueRgb(red.Extract(pixel), green.Extract(pixel), blue.Extract(pixel));
    out[x] = alpha.present() ? (colour & 0x00FFFFFF) | alpha.Extract(pixel) << 24 : colour;
  }
}

void ReadRgbRow(PictureBytes row, const BmpLayout& layout, uint32_t* out) {
  for (long long x = 0; x < layout.width; ++x) {
    size_t at = static_cast<size_t>(x) * 3;
    out[x] = OpaqueRgb(row[at + 2], row[at + 1], row[at]);
  }
}

}  // namespace

bool LooksLikeBmp(PictureBytes bytes) {
  return bytes.size() >= 2 && bytes[0] == 'B' && bytes[1] == 'M';
}

std::optional<DecodedPicture> ReadBmpPicture(PictureBytes bytes) {
  if (!LooksLikeBmp(bytes)) return {};
  std::optional<BmpLayout> layout = ReadLayout(bytes);
  if (!layout) return {};
  if (layout->runLength) return ReadRunLengthBmp(bytes, *layout);
  const size_t width = static_cast<size_t>(layout->width);
  const size_t height = static_cast<size_t>(layout->height);
  // Rows are padded to whole 32-bit words: width 3 at 24 bits is 72 bits, a stride of (72 + 31) /
  // 32 * 4 = 12 bytes, 9 of them pixels, and 4 such rows need 3 * 12 + 9 = 45 bytes after
  // dataOffset.
  const size_t bitsPerRow = width * static_cast<size_t>(layout->bitsPerPixel);
  const size_t rowStride = (bitsPerRow + 31) / 32 * 4;
  const size_t rowUsed = (bitsPerRow + 7) / 8;
  // The last row's padding may be missing; its pixels may not.
  if (layout->dataOffset > bytes.size() || bytes.size() - layout->dataOffset < rowUsed ||
      (bytes.size() - layout->dataOffset - rowUsed) / rowStride < height - 1)
    return {};

  DecodedPicture picture;
  picture.width = static_cast<int>(width);
  picture.height = static_cast<int>(height);
  picture.argb.resize(width * height);
  for (size_t y = 0; y < height; ++y) {
    // Output rows run top down, so a bottom-up file's row 3 of 4 becomes output row 0.
    size_t fileRow = layout->topDown ? y : height - 1 - y;
    PictureBytes row = bytes.subspan(layout->dataOffset + fileRow * rowStride, rowUsed);
    uint32_t* out = &picture.argb[y * width];
    if (layout->bitsPerPixel <= 8) {
      if (!ReadIndexedRow(row, *layout, out)) return {};
    } else if (layout->bitsPerPixel == 24) {
      ReadRgbRow(row, *layout, out);
    } else {
      ReadPackedRow(row, *layout, out);
    }
  }
  // Any 32-bit alpha mask, the default one included, leads to SettleUnusedAlpha.
  if (layout->bitsPerPixel == 32 && layout->masks[3] != 0) SettleUnusedAlpha(picture);
  return picture;
}
