// Loading picture files into images, and their key colours.
#include "runtime/screen/images.h"

#include <cstdio>
#include <new>
#include <vector>

#include "runtime/base/path_resolve.h"
#include "runtime/base/whole_file.h"
#include "runtime/screen/framebuffer.h"
#include "runtime/screen/image_store.h"
#include "runtime/screen/key_colour.h"
#include "runtime/screen/picture_decoding.h"
#include "runtime/screen/picture_sharing.h"

namespace {

constexpr int kAlphaChannelMode = 8;

uint32_t& DefaultKeyColour() {
  static uint32_t key = 0;
  return key;
}

// No picture a game shows comes near this; a larger file is no picture of its own.
constexpr std::uint64_t kLargestPicture = std::uint64_t{1} << 30;

void ReportUnloaded(const std::string& path, const char* reason) {
  std::fprintf(stderr, "orbix: not loading %s: %s\n", path.c_str(), reason);
}

// The texels of the picture at path, decoded unless an image of the same file is alive;
// false when the file does not decode or its pixels would break the budget.
bool FillFromFile(const std::string& path, int mode, Image& loaded) {
  std::vector<uint8_t> bytes;
  std::string reason;
  if (path.empty() || !ReadWholeFile(path, kLargestPicture, bytes, reason)) return false;
  loaded.source = PictureIdentity(bytes);
  if (ShareLoadedPicture(loaded, mode & kAlphaChannelMode)) return true;
  constexpr const char* kOverBudget =
      "the pictures loaded before it fill the memory allowed for pictures";
  if (!TexelsFitBudget(DecodedBytesOf(loaded.source))) {
    ReportUnloaded(path, kOverBudget);
    return false;
  }
  std::optional<DecodedPicture> picture = DecodePicture(bytes);
  if (!picture) return false;
  const size_t pictureBytes = picture->argb.size() * sizeof(uint32_t);
  NoteDecodedBytes(loaded.source, pictureBytes);
  if (!TexelsFitBudget(pictureBytes)) {
    ReportUnloaded(path, kOverBudget);
    return false;
  }
  loaded.width = picture->width;
  loaded.height = picture->height;
  loaded.alphaChannel = (mode & kAlphaChannelMode) && picture->hasAlpha;
  loaded.pixels = std::move(picture->argb);
  NoteLoadedPicture(loaded, picture->hasAlpha);
  return true;
}

}  // namespace

int LoadImageSurface(int image, const std::string& fileName, int mode) {
  const std::string path = ResolvePath(fileName);
  // A picture that cannot be held is refused like a broken one.
  try {
    auto loaded = std::make_unique<Image>();
    if (!FillFromFile(path, mode, *loaded)) return 0;
    loaded->mode = loaded->alphaChannel ? mode : mode & ~kAlphaChannelMode;
    loaded->keyColour = DefaultKeyColour();
    KeyImageTexels(*loaded, ScreenColourDepth());
    return StoreImage(image, std::move(loaded));
  } catch (const std::bad_alloc&) {
    ReportUnloaded(path, "there is not enough memory for it");
    return 0;
  }
}

int MakeImageFromPixels(int image, int width, int height, std::vector<uint32_t> argb) {
  if (width <= 0 || height <= 0 || argb.size() != static_cast<size_t>(width) * height) return 0;
  auto made = std::make_unique<Image>();
  made->width = width;
  made->height = height;
  made->alphaChannel = true;
  made->mode = 4 | kAlphaChannelMode;
  made->keyColour = DefaultKeyColour();
  made->pixels = std::move(argb);
  return StoreImage(image, std::move(made));
}

void SetKeyColour(int image, int colour) {
  if (image == -1) {
    DefaultKeyColour() = static_cast<uint32_t>(colour);
    return;
  }
  Image* target = FindImage(image);
  if (!target) return;
  const uint32_t previous = target->keyColour;
  target->keyColour = static_cast<uint32_t>(colour);
  // An alpha channel decides transparency on its own; its texels keep their alpha.
  try {
    KeyImageTexels(*target, ScreenColourDepth());
  } catch (const std::bad_alloc&) {
    // The texels shared with other images could not be copied: the image keeps its mask.
    target->keyColour = previous;
  }
}

int ImageSurfaceWidth(int image) {
  Image* found = FindImage(image);
  return found ? found->width : 0;
}

int ImageSurfaceHeight(int image) {
  Image* found = FindImage(image);
  return found ? found->height : 0;
}
