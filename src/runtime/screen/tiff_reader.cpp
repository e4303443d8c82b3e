// TIFF pictures through libtiff's RGBA interface, read from memory in bands of rows so
// that memory grows only with the rows the data really holds. libtiff's messages are kept
// off the terminal: a picture that cannot be read is simply not loaded.
#include <tiffio.h>

#include <algorithm>
#include <cstdarg>
#include <cstring>
#include <memory>

#include "runtime/screen/picture_readers.h"

namespace {

constexpr uint32_t kBandRows = 64;
constexpr tmsize_t kMaxLibraryAllocation = 256 << 20;

struct MemoryFile {
  PictureBytes bytes;
  uint64_t position = 0;
};

tmsize_t ReadMemory(thandle_t handle, void* buffer, tmsize_t size) {
  auto* file = static_cast<MemoryFile*>(handle);
  if (size <= 0 || file->position >= file->bytes.size()) return 0;
  size_t count = std::min<uint64_t>(static_cast<uint64_t>(size), file->bytes.size() - file->position);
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

// libtiff hands alpha pictures over premultiplied; images keep straight alpha.
uint32_t StraightArgb(uint32_t abgr) {
  uint32_t red = TIFFGetR(abgr), green = TIFFGetG(abgr), blue = TIFFGetB(abgr);
  uint32_t alpha = TIFFGetA(abgr);
  if (alpha == 0) return 0;
  auto straight = [alpha](uint32_t c) { return std::min<uint32_t>(255, (c * 255 + alpha / 2) / alpha); };
  return alpha << 24 | straight(red) << 16 | straight(green) << 8 | straight(blue);
}

uint32_t OpaqueArgb(uint32_t abgr) {
  return 0xFF000000u | TIFFGetR(abgr) << 16 | TIFFGetG(abgr) << 8 | TIFFGetB(abgr);
}

bool StoredBottomUp(const TIFFRGBAImage& image) {
  switch (image.orientation) {
    case ORIENTATION_BOTLEFT:
    case ORIENTATION_BOTRIGHT:
    case ORIENTATION_LEFTBOT:
    case ORIENTATION_RIGHTBOT:
      return true;
    default:
      return false;
  }
}

// Reads the picture band by band, top band first.
bool ReadBands(TIFFRGBAImage& image, DecodedPicture& picture) {
  const uint32_t width = image.width, height = image.height;
  std::vector<uint32_t> band(size_t{width} * kBandRows);
  image.req_orientation = ORIENTATION_TOPLEFT;
  for (uint32_t top = 0; top < height; top += kBandRows) {
    const uint32_t rows = std::min(kBandRows, height - top);
    // The library flips within a band; which stored rows make up a band is ours to choose.
    image.row_offset = static_cast<int>(StoredBottomUp(image) ? height - top - rows : top);
    image.col_offset = 0;
    if (!TIFFRGBAImageGet(&image, band.data(), width, rows)) return false;
    for (size_t i = 0; i < size_t{width} * rows; ++i)
      picture.argb.push_back(picture.hasAlpha ? StraightArgb(band[i]) : OpaqueArgb(band[i]));
  }
  return true;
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
  char message[1024];
  if (!PictureSizeAllowed(width, height) || !TIFFRGBAImageOK(tiff.get(), message)) return {};
  TIFFRGBAImage image;
  if (!TIFFRGBAImageBegin(&image, tiff.get(), 1, message)) return {};

  DecodedPicture picture;
  picture.width = static_cast<int>(width);
  picture.height = static_cast<int>(height);
  picture.hasAlpha = image.alpha != 0;
  bool complete = ReadBands(image, picture);
  TIFFRGBAImageEnd(&image);
  if (!complete) return {};
  return picture;
}
