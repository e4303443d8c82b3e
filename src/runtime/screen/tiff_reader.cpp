// TIFF pictures read from memory through libtiff. 8-bit RGB and RGBA pictures are read as
// stored, strip by strip or tile by tile; every other layout goes through libtiff's RGBA interface
// in bands of rows. Memory grows only with the rows the data really holds. libtiff's messages are
// kept off the terminal: a picture that cannot be read is simply not loaded.
#include <tiffio.h>

#include <algorithm>
#include <cstdarg>
#include <cstring>
#include <memory>

#include "runtime/screen/picture_readers.h"
#include "runtime/screen/pixel_fields.h"

namespace {

constexpr uint32_t kTiffBandRows = 64;
constexpr tmsize_t kMaxLibraryAllocation = 256 << 20;

struct MemoryFile {
  PictureBytes bytes;
  uint64_t position = 0;
};

tmsize_t ReadMemory(thandle_t handle, void* buffer, tmsize_t size) {
  auto* file = static_cast<MemoryFile*>(handle);
  if (size <= 0 || file->position >= file->bytes.size()) return 0;
  size_t count = std::min<uint64_t>(static_cast<uint64_t>(size),
                                    file->bytes.size() - file->position);
  std::memcpy(buffer, file->bytes.data() + file->position, count);
  file->position += count;
  return static_cast<tmsize_t>(count);
}

tmsize_t RefuseWrite(thandle_t, void*, tmsize_t) { return 0; }

// Offsets are unsigned; a backward move arrives as its two's complement and wraps.
toff_t SeekMemory(thandle_t handle, toff_t offset, int whence) {
  auto* file = static_cast<MemoryFile*>(handle);
  uint64_t base = whence == SEEK_CUR ? file->position : whence == SEEK_END ? file->bytes.size() : 0;
  file->position = base + offset;
  return file->position;
}

int CloseMemory(thandle_t) { return 0; }
toff_t MemorySize(thandle_t handle) { return static_cast<MemoryFile*>(handle)->bytes.size(); }
int RefuseMap(thandle_t, void**, toff_t*) { return 0; }
void NoUnmap(thandle_t, void*, toff_t) {}

int Quietly(TIFF*, void*, const char*, const char*, va_list) { return 1; }

struct TiffCloser {
  void operator()(TIFF* tiff) const { TIFFClose(tiff); }
};
using TiffPtr = std::unique_ptr<TIFF, TiffCloser>;

TiffPtr OpenFromMemory(MemoryFile& file) {
  TIFFOpenOptions* options = TIFFOpenOptionsAlloc();
  TIFFOpenOptionsSetErrorHandlerExtR(options, Quietly, nullptr);
  TIFFOpenOptionsSetWarningHandlerExtR(options, Quietly, nullptr);
  TIFFOpenOptionsSetMaxSingleMemAlloc(options, kMaxLibraryAllocation);
  TIFF* tiff = TIFFClientOpenExt("picture", "rm", &file, ReadMemory, RefuseWrite, SeekMemory,
                                 CloseMemory, MemorySize, RefuseMap, NoUnmap, options);
  TIFFOpenOptionsFree(options);
  return TiffPtr(tiff);
}

// Images keep straight alpha; premultiplied colours are divided back. Without alpha, or at
// full alpha, there is nothing to divide, and the stored colours are kept.
uint32_t StraightArgb(uint32_t alpha, uint32_t red, uint32_t green, uint32_t blue) {
  if (alpha != 0 && alpha != 255) {
    auto straight = [alpha](uint32_t c) {
      return std::min<uint32_t>(255, (c * 255 + alpha / 2) / alpha);
    };
    red = straight(red), green = straight(green), blue = straight(blue);
  }
  return alpha << 24 | red << 16 | green << 8 | blue;
}

// The RGBA interface hands alpha pictures over premultiplied.
uint32_t StraightFromRgba(uint32_t abgr) {
  return StraightArgb(TIFFGetA(abgr), TIFFGetR(abgr), TIFFGetG(abgr), TIFFGetB(abgr));
}

uint32_t OpaqueArgb(uint32_t abgr) {
  return 0xFF000000u | TIFFGetR(abgr) << 16 | TIFFGetG(abgr) << 8 | TIFFGetB(abgr);
}

bool StoredBottomUp(const TIFFRGBAImage& image) {
  switch (image.orientation) {
    case ORIENTATION_BOTLEFT:
    case ORIENTATION_BOTRIGHT:
    case ORIENTATION_LEFTBOT:
    case ORIENTATION_RIGHTBOT: return true;
    default: return false;
  }
}

// Reads the picture band by band, top band first.
bool ReadBands(TIFFRGBAImage& image, DecodedPicture& picture) {
  const uint32_t width = image.width, height = image.height;
  std::vector<uint32_t> band(size_t{width} * kTiffBandRows);
  image.req_orientation = ORIENTATION_TOPLEFT;
  for (uint32_t top = 0; top < height; top += kTiffBandRows) {
    const uint32_t rows = std::min(kTiffBandRows, height - top);
    // The library flips within a band; which stored rows make up a band is ours to choose.
    image.row_offset = static_cast<int>(StoredBottomUp(image) ? height - top - rows : top);
    image.col_offset = 0;
    if (!TIFFRGBAImageGet(&image, band.data(), width, rows)) return false;
    for (size_t i = 0; i < size_t{width} * rows; ++i)
      picture.argb.push_back(picture.hasAlpha ? StraightFromRgba(band[i]) : OpaqueArgb(band[i]));
  }
  return true;
}

// 8-bit RGB pictures with their samples side by side, in one of the four orientations that
// keep rows as rows: read as stored, so straight alpha keeps its exact colours.
struct StoredRgbLayout {
  int samples = 3;  // 4 with an alpha sample
  bool premultiplied = false;
  bool bottomUp = false;
  bool rightToLeft = false;
  bool tiled = false;
};

std::optional<StoredRgbLayout> StoredRgb(TIFF* tiff) {
  uint16_t photometric = 0, bits = 0, samples = 0, planar = PLANARCONFIG_CONTIG;
  uint16_t orientation = ORIENTATION_TOPLEFT, extraCount = 0;
  uint16_t* extra = nullptr;
  if (!TIFFGetField(tiff, TIFFTAG_PHOTOMETRIC, &photometric) || photometric != PHOTOMETRIC_RGB)
    return {};
  TIFFGetFieldDefaulted(tiff, TIFFTAG_BITSPERSAMPLE, &bits);
  TIFFGetFieldDefaulted(tiff, TIFFTAG_SAMPLESPERPIXEL, &samples);
  TIFFGetFieldDefaulted(tiff, TIFFTAG_PLANARCONFIG, &planar);
  TIFFGetFieldDefaulted(tiff, TIFFTAG_ORIENTATION, &orientation);
  TIFFGetFieldDefaulted(tiff, TIFFTAG_EXTRASAMPLES, &extraCount, &extra);
  if (bits != 8 || planar != PLANARCONFIG_CONTIG || (samples != 3 && samples != 4)) return {};
  if (orientation < ORIENTATION_TOPLEFT || orientation > ORIENTATION_BOTLEFT) return {};
  StoredRgbLayout layout;
  layout.samples = samples;
  // A fourth sample of unspecified meaning is taken as alpha, as stored.
  layout.premultiplied = samples == 4 && extraCount >= 1 && extra[0] == EXTRASAMPLE_ASSOCALPHA;
  layout.bottomUp = orientation == ORIENTATION_BOTRIGHT || orientation == ORIENTATION_BOTLEFT;
  layout.rightToLeft = orientation == ORIENTATION_TOPRIGHT || orientation == ORIENTATION_BOTRIGHT;
  layout.tiled = TIFFIsTiled(tiff) != 0;
  return layout;
}

uint32_t StoredPixel(const uint8_t* p, const StoredRgbLayout& layout) {
  if (layout.samples == 3) return OpaqueRgb(p[0], p[1], p[2]);
  if (layout.premultiplied) return StraightArgb(p[3], p[0], p[1], p[2]);
  return uint32_t{p[3]} << 24 | uint32_t{p[0]} << 16 | uint32_t{p[1]} << 8 | p[2];
}

// Places `count` stored pixels of stored row `row`, starting at stored column `column`.
void PlaceRun(const uint8_t* stored, uint32_t row, uint32_t column, uint32_t count,
              const StoredRgbLayout& layout, DecodedPicture& picture) {
  const size_t width = static_cast<size_t>(picture.width);
  const size_t y = layout.bottomUp ? picture.height - 1 - row : row;
  uint32_t* out = &picture.argb[y * width];
  for (uint32_t i = 0; i < count; ++i) {
    const size_t x = layout.rightToLeft ? width - 1 - (column + i) : column + i;
    out[x] = StoredPixel(stored + size_t{i} * layout.samples, layout);
  }
}

bool ReadStoredStrips(TIFF* tiff, const StoredRgbLayout& layout, DecodedPicture& picture) {
  const tmsize_t rowBytes = TIFFScanlineSize(tiff);
  const uint32_t width = static_cast<uint32_t>(picture.width);
  if (rowBytes < static_cast<tmsize_t>(width) * layout.samples) return false;
  std::vector<uint8_t> row(static_cast<size_t>(rowBytes));
  const size_t total = size_t{width} * static_cast<size_t>(picture.height);
  // Rows come in stored order; bottom-up rows land at the end first, so those pictures
  // take their whole buffer at once.
  if (layout.bottomUp) picture.argb.resize(total);
  for (uint32_t y = 0; y < static_cast<uint32_t>(picture.height); ++y) {
    if (TIFFReadScanline(tiff, row.data(), y, 0) < 0) return false;
    if (!layout.bottomUp) picture.argb.resize(size_t{y + 1} * width);
    PlaceRun(row.data(), y, 0, width, layout, picture);
  }
  return true;
}

bool ReadStoredTiles(TIFF* tiff, const StoredRgbLayout& layout, DecodedPicture& picture) {
  uint32_t tileWidth = 0, tileHeight = 0;
  TIFFGetField(tiff, TIFFTAG_TILEWIDTH, &tileWidth);
  TIFFGetField(tiff, TIFFTAG_TILELENGTH, &tileHeight);
  const uint32_t width = static_cast<uint32_t>(picture.width);
  const uint32_t height = static_cast<uint32_t>(picture.height);
  // The tile buffer is a second copy of part of the picture: a tile far larger than the
  // whole picture is refused (tiles of up to 256 x 256 always pass).
  if (tileWidth == 0 || tileHeight == 0 || tileWidth > kMaxPictureSide ||
      tileHeight > kMaxPictureSide)
    return false;
  const tmsize_t tileBytes = TIFFTileSize(tiff);
  const size_t needed = size_t{tileWidth} * tileHeight * static_cast<size_t>(layout.samples);
  if (tileBytes <= 0 || static_cast<size_t>(tileBytes) < needed ||
      needed / layout.samples > std::max<size_t>(size_t{width} * height, 1u << 16))
    return false;
  std::vector<uint8_t> tile(static_cast<size_t>(tileBytes));
  picture.argb.resize(size_t{width} * height);
  for (uint32_t top = 0; top < height; top += tileHeight) {
    for (uint32_t left = 0; left < width; left += tileWidth) {
      const ttile_t index = TIFFComputeTile(tiff, left, top, 0, 0);
      if (TIFFReadEncodedTile(tiff, index, tile.data(), tileBytes) < 0) return false;
      const uint32_t columns = std::min(tileWidth, width - left);
      const uint32_t rows = std::min(tileHeight, height - top);
      for (uint32_t r = 0; r < rows; ++r)
        PlaceRun(&tile[size_t{r} * tileWidth * layout.samples], top + r, left, columns, layout,
                 picture);
    }
  }
  return true;
}

bool ReadStoredRgb(TIFF* tiff, const StoredRgbLayout& layout, DecodedPicture& picture) {
  picture.hasAlpha = layout.samples == 4;
  return layout.tiled ? ReadStoredTiles(tiff, layout, picture)
                      : ReadStoredStrips(tiff, layout, picture);
}

// Any layout libtiff knows, converted through its RGBA interface.
bool ReadThroughRgba(TIFF* tiff, DecodedPicture& picture) {
  char message[1024];
  if (!TIFFRGBAImageOK(tiff, message)) return false;
  TIFFRGBAImage image;
  if (!TIFFRGBAImageBegin(&image, tiff, 1, message)) return false;
  picture.hasAlpha = image.alpha != 0;
  bool complete = ReadBands(image, picture);
  TIFFRGBAImageEnd(&image);
  return complete;
}

}  // namespace

bool LooksLikeTiff(PictureBytes bytes) {
  if (bytes.size() < 4) return false;
  static const uint8_t kLittle[] = {'I', 'I', 42, 0}, kBig[] = {'M', 'M', 0, 42};
  return std::memcmp(bytes.data(), kLittle, 4) == 0 || std::memcmp(bytes.data(), kBig, 4) == 0;
}

std::optional<DecodedPicture> ReadTiffPicture(PictureBytes bytes) {
  if (!LooksLikeTiff(bytes)) return {};
  MemoryFile file{bytes};
  TiffPtr tiff = OpenFromMemory(file);
  if (!tiff) return {};
  uint32_t width = 0, height = 0;
  TIFFGetField(tiff.get(), TIFFTAG_IMAGEWIDTH, &width);
  TIFFGetField(tiff.get(), TIFFTAG_IMAGELENGTH, &height);
  if (!PictureSizeAllowed(width, height)) return {};

  DecodedPicture picture;
  picture.width = static_cast<int>(width);
  picture.height = static_cast<int>(height);
  // Address space only: pages are touched as rows arrive.
  picture.argb.reserve(size_t{width} * height);
  std::optional<StoredRgbLayout> layout = StoredRgb(tiff.get());
  const bool complete = layout ? ReadStoredRgb(tiff.get(), *layout, picture)
                               : ReadThroughRgba(tiff.get(), picture);
  if (!complete) return {};
  return picture;
}
