#include "runtime/screen/picture_sharing.h"

#include <sys/stat.h>

#include <map>
#include <memory>
#include <tuple>
#include <utility>

#include "runtime/screen/framebuffer.h"
#include "runtime/screen/key_colour.h"

namespace {

constexpr size_t kDefaultBudget = size_t{1} << 30;
constexpr int kNoMask = -1;   // an image noted before its key mask is made

size_t& Budget() {
  static size_t budget = kDefaultBudget;
  return budget;
}

// Texels made from one picture file, as one image holds them.
struct SharedPicture {
  std::weak_ptr<const std::vector<uint32_t>> texels;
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
  return {image.source, false, ReduceToDepth(PixelFromColour(static_cast<int>(image.keyColour)), depth),
          depth};
}

void Remember(const Image& image, int depth, bool pictureHasAlpha) {
  if (image.source.empty()) return;
  Shared()[KeyOf(image, depth)] = {image.pixels.Watch(), image.width, image.height,
                                   pictureHasAlpha};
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

std::string PictureFileIdentity(const std::string& path) {
  struct stat info;
  if (stat(path.c_str(), &info) != 0 || !S_ISREG(info.st_mode)) return {};
  return std::to_string(info.st_dev) + ":" + std::to_string(info.st_ino) + ":" +
         std::to_string(info.st_size) + ":" + std::to_string(info.st_mtim.tv_sec) + "." +
         std::to_string(info.st_mtim.tv_nsec);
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
    // The mask goes into texels of their own: the texels held now may be what another
    // image, or a note for a mask made earlier, stands on.
    image.pixels = std::vector<uint32_t>(std::as_const(image.pixels).begin(),
                                         std::as_const(image.pixels).end());
    DropExpired();
  }
  ApplyKeyMask(image, depth);
  Remember(image, depth, pictureHasAlpha);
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
  Remember(image, image.alphaChannel ? 0 : kNoMask, pictureHasAlpha);
}
