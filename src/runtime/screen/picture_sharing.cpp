#include "runtime/screen/picture_sharing.h"

#include <functional>
#include <map>
#include <string_view>
#include <memory>
#include <tuple>
#include <utility>

#include "runtime/screen/framebuffer.h"
#include "runtime/screen/key_colour.h"

namespace {

constexpr size_t kDefaultBudget = size_t{1} << 30;
constexpr int kNoMask = -1;  // an image noted before its key mask is made

size_t& Budget() {
  static size_t budget = kDefaultBudget;
  return budget;
}

// Texels made from one picture file, as one image holds them.
// Every mask made is kept while memory allows: the engine loads each image with the default
// key and then gives it its own, so the next image of the same picture finds both masks made.
struct SharedPicture {
  std::weak_ptr<const std::vector<uint32_t>> texels;
  TexelBuffer kept;
  int width = 0;
  int height = 0;
  bool pictureHasAlpha = false;
};

// File identity, alpha channel kept, and the mask the texels carry: the key colour reduced
// to the depth, and the depth (0 with an alpha channel, which needs no mask).
using MaskKey = std::tuple<std::string, bool, uint32_t, int>;

std::map<MaskKey, SharedPicture>& Shared() {
  static std::map<MaskKey, SharedPicture> shared;
  return shared;
}

MaskKey KeyOf(const Image& image, int depth) {
  if (image.alphaChannel || depth == kNoMask) return {image.source, image.alphaChannel, 0, depth};
  return {image.source, false,
          ReduceToDepth(PixelFromColour(static_cast<int>(image.keyColour)), depth), depth};
}

void Remember(const Image& image, int depth, bool pictureHasAlpha, bool keep) {
  if (image.source.empty()) return;
  Shared()[KeyOf(image, depth)] = {image.pixels.Watch(), keep ? image.pixels : TexelBuffer(),
                                   image.width, image.height, pictureHasAlpha};
}

// Forgets the notes of the texels an image is about to change in place.
void ForgetBlock(const TexelBuffer& texels) {
  for (auto it = Shared().begin(); it != Shared().end();) {
    it = TexelBuffer::Share(it->second.texels).SharesBlockWith(texels) ? Shared().erase(it)
                                                                       : std::next(it);
  }
}

// Forgets the texels no image holds any more.
void DropExpired() {
  for (auto it = Shared().begin(); it != Shared().end();) {
    it = it->second.texels.expired() ? Shared().erase(it) : std::next(it);
  }
}

}  // namespace

size_t PictureBudget() { return Budget(); }
void SetPictureBudget(size_t bytes) { Budget() = bytes; }

std::string PictureIdentity(std::span<const uint8_t> bytes) {
  const std::string_view view(reinterpret_cast<const char*>(bytes.data()), bytes.size());
  return std::to_string(bytes.size()) + ":" + std::to_string(std::hash<std::string_view>{}(view));
}

void ReleaseKeptTexels() {
  for (auto& [key, picture] : Shared()) picture.kept = TexelBuffer();
  DropExpired();
}

void MakeRoomForTexels(size_t bytes) {
  if (TexelBytesInUse() + bytes > PictureBudget()) ReleaseKeptTexels();
}

bool TexelsFitBudget(size_t bytes) {
  MakeRoomForTexels(bytes);
  return TexelBytesInUse() + bytes <= PictureBudget();
}

namespace {

std::map<std::string, size_t>& DecodedBytes() {
  static std::map<std::string, size_t> sizes;
  return sizes;
}

}  // namespace

size_t DecodedBytesOf(const std::string& identity) {
  auto found = DecodedBytes().find(identity);
  return found == DecodedBytes().end() ? 0 : found->second;
}

void NoteDecodedBytes(const std::string& identity, size_t bytes) {
  DecodedBytes()[identity] = bytes;
}

void KeyImageTexels(Image& image, int depth) {
  if (image.alphaChannel) return;
  bool pictureHasAlpha = false;
  if (!image.source.empty()) {
    auto found = Shared().find(KeyOf(image, depth));
    if (found != Shared().end()) {
      TexelBuffer same = TexelBuffer::Share(found->second.texels);
      if (!same.empty() && same.size() == image.pixels.size()) {
        image.pixels = std::move(same);
        return;
      }
    }
    for (const auto& [key, picture] : Shared())
      if (std::get<0>(key) == image.source) pictureHasAlpha = picture.pictureHasAlpha;
    if (image.pixels.OwnsBlockAlone()) {
      // Nobody else shows these texels (a fresh decode, say): masked in place, with no copy.
      ForgetBlock(image.pixels);
    } else {
      // The mask goes into texels of their own: the texels held now are what another image,
      // or a mask kept for later, stands on.
      MakeRoomForTexels(image.pixels.size() * sizeof(uint32_t));
      image.pixels = std::vector<uint32_t>(std::as_const(image.pixels).begin(),
                                           std::as_const(image.pixels).end());
    }
    DropExpired();
  }
  ApplyKeyMask(image, depth);
  Remember(image, depth, pictureHasAlpha, true);
}

bool ShareLoadedPicture(Image& image, bool alphaWanted) {
  if (image.source.empty()) return false;
  const SharedPicture* best = nullptr;
  TexelBuffer texels;
  bool bestAlpha = false;
  for (const auto& [key, picture] : Shared()) {
    const auto& [source, alpha, reducedKey, depth] = key;
    if (source != image.source) continue;
    // With alpha asked for, only texels that kept it serve a picture that has it.
    if (alphaWanted != alpha && (alpha || picture.pictureHasAlpha)) continue;
    TexelBuffer live = TexelBuffer::Share(picture.texels);
    if (live.empty()) continue;
    best = &picture;
    bestAlpha = alpha;
    texels = std::move(live);
    break;
  }
  if (!best) return false;
  image.pixels = std::move(texels);
  image.width = best->width;
  image.height = best->height;
  image.alphaChannel = bestAlpha;
  return true;
}

void NoteLoadedPicture(const Image& image, bool pictureHasAlpha) {
  // Unmasked texels are only noted, never kept: their mask follows at once.
  Remember(image, image.alphaChannel ? 0 : kNoMask, pictureHasAlpha, image.alphaChannel);
}
