#include "world/picture_verdict.h"

#include <algorithm>
#include <cstdint>
#include <optional>
#include <vector>

#include "runtime/screen/picture_decoding.h"
#include "runtime/sound/file_bytes.h"

namespace {

const char* PictureFormat(PictureBytes bytes) {
  if (LooksLikeBmp(bytes)) return "BMP";
  if (LooksLikePng(bytes)) return "PNG";
  if (LooksLikeJpeg(bytes)) return "JPEG";
  if (LooksLikeTiff(bytes)) return "TIFF";
  if (LooksLikeTga(bytes)) return "TGA";
  return nullptr;
}

}  // namespace

std::string WhyPictureFails(const std::string& path, std::string* heavy, bool* seeThrough) {
  const std::optional<std::vector<uint8_t>> bytes = ReadFileBytes(path);
  if (!bytes) return "the file is missing or cannot be read";
  if (bytes->empty()) return "the file is empty";
  if (std::optional<DecodedPicture> picture = DecodePicture(*bytes)) {
    // Compressed pictures are often 10 to 100 times smaller than their pixels; a thousand
    // times, on a picture of 64 MiB or more, is a picture made to fill the memory.
    constexpr size_t kHeavyBytes = size_t{64} << 20;
    constexpr size_t kHeavyRatio = 1000;
    const size_t decoded = picture->argb.size() * sizeof(uint32_t);
    // Without its alpha a clear pixel shows its colour; only white is keyed out again.
    if (seeThrough)
      *seeThrough = picture->hasAlpha &&
                    std::any_of(picture->argb.begin(), picture->argb.end(), [](uint32_t pixel) {
                      return pixel >> 24 == 0 && (pixel & 0xFFFFFFu) != 0xFFFFFFu;
                    });
    if (heavy && decoded >= kHeavyBytes && decoded / kHeavyRatio > bytes->size()) {
      *heavy = "it declares " + std::to_string(picture->width) + " x " +
               std::to_string(picture->height) + " pixels (" + std::to_string(decoded >> 20) +
               " MiB once decoded) in a file of " + std::to_string(bytes->size()) + " bytes";
    }
    return "";
  }
  const char* format = PictureFormat(*bytes);
  if (!format) return "not a picture in a format orbix reads (BMP, PNG, JPEG, TIFF, TGA)";
  return std::string(format) + " data that is damaged, too large or of a kind orbix does not read";
}
