/*
 * Builds the preview pictures Tiled shows for catalogue types. NeedsPreview decides from the
 * picture's extension, the type's post-effect and its pixels whether Tiled would show it otherwise
 * than the game. PreviewFromPicture recomputes the pixels, and MakePreviewPng reads and decodes
 * the picture, checks it, and encodes those pixels as PNG bytes with libpng's simplified writer.
 * PreviewFileName gives the name each preview is kept under.
 */
#include "interchange/tiled_previews.h"

#include <png.h>

#include <algorithm>
#include <cctype>

#include "interchange/map_file_read.h"
#include "runtime/base/text.h"
#include "runtime/screen/picture_decoding.h"

namespace {

// A linear scan: the first matching key wins, and the fallback is returned when none matches.
std::string DescriptorValue(const CatalogueType& type, const std::string& key,
                            const std::string& fallback) {
  for (const auto& [k, v] : type.descriptor) {
    if (k == key) return v;
  }
  return fallback;
}

// As the frame update applies a post-effect: two numbers around the first "x", used only
// when both are non-zero; additive when the frame is kept whole (destination factor one).
bool DrawnAdditively(const CatalogueType& type) {
  const std::string effect = DescriptorValue(type, "postEFFECT", "");
  if (effect.size() < 2) return false;
  const size_t x = effect.find('x');
  // With no "x" both numbers are zero, giving false. "5x2" gives source 5, destination 2 and true,
  // while "5x1" gives false.
  const int source = TextToInt(x == std::string::npos ? "0" : effect.substr(0, x));
  const int destination = TextToInt(x == std::string::npos ? "0" : effect.substr(x + 1));
  return source != 0 && destination == 2;
}

std::string LowerExtension(const std::string& path) {
  const size_t dot = path.find_last_of('.');
  const size_t slash = path.find_last_of("/\\");
  // A dot before the last slash belongs to a folder, so "dir.v2/pic" has no extension, while
  // "A.TGA" gives "tga".
  if (dot == std::string::npos || (slash != std::string::npos && dot < slash)) return "";
  std::string extension = path.substr(dot + 1);
  for (char& c : extension) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return extension;
}

}  // namespace

bool NeedsPreview(const CatalogueType& type, const std::vector<uint32_t>& argb) {
  if (type.picture.empty()) return false;
  const std::string extension = LowerExtension(type.picture);
  const bool tiledReads = extension == "png" || extension == "bmp" || extension == "jpg" ||
                          extension == "jpeg";
  // Any pixel whose colour bits are pure white counts, whatever its alpha bits.
  return !tiledReads || DrawnAdditively(type) ||
         std::any_of(argb.begin(), argb.end(),
                     [](uint32_t p) { return (p & 0xFFFFFFu) == 0xFFFFFFu; });
}

PreviewPixels PreviewFromPicture(const std::vector<uint32_t>& argb, int width, int height,
                                 const CatalogueType& type) {
  PreviewPixels preview{width, height, {}};
  preview.argb.reserve(argb.size());
  const bool additive = DrawnAdditively(type);
  // The type's transparency, 255 when unset, clamped to 0..255; it scales only additive pixels.
  const int opacity = std::clamp(TextToInt(DescriptorValue(type, "worldFTileTransparency", "255")),
                                 0, 255);
  for (uint32_t pixel : argb) {
    const uint32_t colour = pixel & 0xFFFFFFu;
    if (colour == 0xFFFFFFu) {  // the colour key
      preview.argb.push_back(0);
      continue;
    }
    if (!additive) {
      // Drawn normally, a pixel is opaque, whatever its alpha was.
      preview.argb.push_back(0xFF000000u | colour);
      continue;
    }
    const uint32_t red = colour >> 16 & 0xFF, green = colour >> 8 & 0xFF, blue = colour & 0xFF;
    const uint32_t brightest = std::max({red, green, blue});
    if (brightest == 0) {
      // Black adds nothing, so it becomes fully transparent.
      preview.argb.push_back(0);
      continue;
    }
    // Colour over alpha, so that alpha times colour gives back what the game adds.
    const auto lift = [brightest](uint32_t c) { return (c * 255 + brightest / 2) / brightest; };
    // With opacity 255, 0x804020 has brightest 128 and alpha (128*255+127)/255 = 128. Its channels
    // lift to 255, 128 and 64, giving 0x80FF8040, which over black shows about 128, 64, 32. The
    // brightest channel always lifts to 255.
    const uint32_t alpha = (brightest * static_cast<uint32_t>(opacity) + 127) / 255;
    preview.argb.push_back(alpha << 24 | lift(red) << 16 | lift(green) << 8 | lift(blue));
  }
  return preview;
}

Preview MakePreviewPng(const CatalogueType& type, std::string& png, std::string& why) {
  std::string bytes;
  // On failure, the reason from ReadMapFile is left in why.
  if (!ReadMapFile(type.picture, bytes, why)) return Preview::kFailed;
  const std::optional<DecodedPicture> decoded = DecodePicture(
      PictureBytes(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size()));
  if (!decoded) {
    why = "it cannot be decoded";
    return Preview::kFailed;
  }
  // kNotNeeded leaves png untouched.
  if (!NeedsPreview(type, decoded->argb)) return Preview::kNotNeeded;
  const PreviewPixels preview = PreviewFromPicture(decoded->argb, decoded->width, decoded->height,
                                                   type);
  std::vector<uint8_t> rgba;
  rgba.reserve(preview.argb.size() * 4);
  // Reorders each 0xAARRGGBB pixel into the R, G, B, A bytes that PNG_FORMAT_RGBA expects.
  for (uint32_t p : preview.argb) {
    rgba.insert(rgba.end(), {static_cast<uint8_t>(p >> 16), static_cast<uint8_t>(p >> 8),
                             static_cast<uint8_t>(p), static_cast<uint8_t>(p >> 24)});
  }
  png_image image{};
  image.version = PNG_IMAGE_VERSION;
  image.width = static_cast<png_uint_32>(preview.width);
  image.height = static_cast<png_uint_32>(preview.height);
  image.format = PNG_FORMAT_RGBA;
  png_alloc_size_t size = 0;
  // With a null buffer, the call only stores the needed byte count in size. The second call writes
  // into a buffer of that size, and the final resize trims it to the bytes written. A row stride
  // of zero means packed rows.
  if (!png_image_write_to_memory(&image, nullptr, &size, 0, rgba.data(), 0, nullptr)) {
    why = image.message;
    return Preview::kFailed;
  }
  png.resize(size);
  if (!png_image_write_to_memory(&image, png.data(), &size, 0, rgba.data(), 0, nullptr)) {
    why = image.message;
    return Preview::kFailed;
  }
  png.resize(size);
  return Preview::kMade;
}

std::string PreviewFileName(const CatalogueType& type, int number) {
  const bool plain = !type.name.empty() && type.name.size() <= 64 &&
                     std::all_of(type.name.begin(), type.name.end(), [](char c) {
                       return std::isalnum(static_cast<unsigned char>(c)) || c == '_' || c == '-';
                     });
  // A name of 1 to 64 letters, digits, '_' or '-' is used as it is. Any other, e.g. "big tree"
  // with number 7, becomes "type7.png".
  return (plain ? type.name : "type" + std::to_string(number)) + ".png";
}
