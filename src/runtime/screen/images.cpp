// Loading picture files into images, and their key colours.
#include "runtime/screen/images.h"

#include <filesystem>
#include <fstream>
#include <vector>

#include "runtime/base/path_resolve.h"
#include "runtime/screen/framebuffer.h"
#include "runtime/screen/image_store.h"
#include "runtime/screen/key_colour.h"
#include "runtime/screen/picture_decoding.h"

namespace {

constexpr int kAlphaChannelMode = 8;

uint32_t& DefaultKeyColour() {
  static uint32_t key = 0;
  return key;
}

bool ReadWholeFile(const std::string& path, std::vector<uint8_t>& bytes) {
  std::error_code error;
  if (path.empty() || !std::filesystem::is_regular_file(path, error)) return false;
  const uintmax_t size = std::filesystem::file_size(path, error);
  if (error) return false;
  std::ifstream file(path, std::ios::binary);
  bytes.resize(static_cast<size_t>(size));
  file.read(reinterpret_cast<char*>(bytes.data()), static_cast<std::streamsize>(size));
  return file.gcount() == static_cast<std::streamsize>(size);
}

}  // namespace

int LoadImageSurface(int image, const std::string& fileName, int mode) {
  std::vector<uint8_t> bytes;
  if (!ReadWholeFile(ResolvePath(fileName), bytes)) return 0;
  std::optional<DecodedPicture> picture = DecodePicture(bytes);
  if (!picture) return 0;

  auto loaded = std::make_unique<Image>();
  loaded->width = picture->width;
  loaded->height = picture->height;
  loaded->alphaChannel = (mode & kAlphaChannelMode) && picture->hasAlpha;
  loaded->mode = loaded->alphaChannel ? mode : mode & ~kAlphaChannelMode;
  loaded->keyColour = DefaultKeyColour();
  loaded->pixels = std::move(picture->argb);
  if (!loaded->alphaChannel) ApplyKeyMask(*loaded, ScreenColourDepth());
  return StoreImage(image, std::move(loaded));
}

void SetKeyColour(int image, int colour) {
  if (image == -1) {
    DefaultKeyColour() = static_cast<uint32_t>(colour);
    return;
  }
  Image* target = FindImage(image);
  if (!target) return;
  target->keyColour = static_cast<uint32_t>(colour);
  // An alpha channel decides transparency on its own; its texels keep their alpha.
  if (!target->alphaChannel) ApplyKeyMask(*target, ScreenColourDepth());
}

int ImageSurfaceWidth(int image) {
  Image* found = FindImage(image);
  return found ? found->width : 0;
}

int ImageSurfaceHeight(int image) {
  Image* found = FindImage(image);
  return found ? found->height : 0;
}
