// The decoder registry: the formats a picture file is offered to, in the order they were
// enabled. The first decoder that recognises the file decides; a file it then cannot read
// is not offered to the others.
#include <algorithm>
#include <vector>

#include "runtime/screen/images.h"
#include "runtime/screen/picture_decoding.h"

namespace {

struct PictureDecoder {
  bool (*recognises)(PictureBytes);
  std::optional<DecodedPicture> (*read)(PictureBytes);
};

constexpr PictureDecoder kPng{LooksLikePng, ReadPngPicture};
constexpr PictureDecoder kJpeg{LooksLikeJpeg, ReadJpegPicture};
constexpr PictureDecoder kTiff{LooksLikeTiff, ReadTiffPicture};
constexpr PictureDecoder kTga{LooksLikeTga, ReadTgaPicture};

std::vector<const PictureDecoder*>& Registry() {
  static std::vector<const PictureDecoder*> registry;
  return registry;
}

void Enable(const PictureDecoder& decoder) {
  auto& registry = Registry();
  if (std::find(registry.begin(), registry.end(), &decoder) == registry.end())
    registry.push_back(&decoder);
}

}  // namespace

void ResetDecoderRegistry() { Registry().clear(); }
void EnablePngDecoder() { Enable(kPng); }
void EnableJpegDecoder() { Enable(kJpeg); }
void EnableTiffDecoder() { Enable(kTiff); }
void EnableTgaDecoder() { Enable(kTga); }

std::optional<DecodedPicture> DecodePicture(PictureBytes bytes) {
  if (LooksLikeBmp(bytes)) return ReadBmpPicture(bytes);
  for (const PictureDecoder* decoder : Registry())
    if (decoder->recognises(bytes)) return decoder->read(bytes);
  return {};
}
