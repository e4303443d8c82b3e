#pragma once
// Readers that turn the bytes of a picture file into plain pixels. Each returns nothing for
// a file it cannot read completely: truncated, corrupt or hostile files never give a
// partial picture. Each keeps one copy of the pixels, sized by the picture the header
// declares (within the limits below), and checks that the data can fill it wherever the
// format allows.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <vector>

struct DecodedPicture {
  int width = 0;
  int height = 0;
  bool hasAlpha = false;       // a 32-bit picture whose fourth channel is its alpha
  std::vector<uint32_t> argb;  // 0xAARRGGBB, top row first; AA is 0xFF without alpha
};

using PictureBytes = std::span<const uint8_t>;

// Larger pictures are refused whatever their data, before any pixel is decoded. The pixel
// limit keeps one decoded picture at 256 MB at most (four bytes a pixel); a few hundred bytes
// of a crafted file can declare any size up to it, so every reader checks it from the header.
constexpr int kMaxPictureSide = 16384;
constexpr long long kMaxPicturePixels = 64'000'000;
inline bool PictureSizeAllowed(long long width, long long height) {
  return width > 0 && height > 0 && width <= kMaxPictureSide && height <= kMaxPictureSide &&
         width * height <= kMaxPicturePixels;
}

// For formats whose fourth channel may be left all clear by writers that do not use it
// (32-bit BMP, Targa): a picture with no texel above alpha 0 carries no alpha and is opaque,
// not invisible.
inline void SettleUnusedAlpha(DecodedPicture& picture) {
  picture.hasAlpha = std::any_of(picture.argb.begin(), picture.argb.end(),
                                 [](uint32_t p) { return (p >> 24) != 0; });
  if (!picture.hasAlpha)
    for (uint32_t& p : picture.argb) p |= 0xFF000000u;
}

bool LooksLikeBmp(PictureBytes bytes);
std::optional<DecodedPicture> ReadBmpPicture(PictureBytes bytes);

bool LooksLikeTga(PictureBytes bytes);
std::optional<DecodedPicture> ReadTgaPicture(PictureBytes bytes);

bool LooksLikePng(PictureBytes bytes);
std::optional<DecodedPicture> ReadPngPicture(PictureBytes bytes);

bool LooksLikeJpeg(PictureBytes bytes);
std::optional<DecodedPicture> ReadJpegPicture(PictureBytes bytes);

bool LooksLikeTiff(PictureBytes bytes);
std::optional<DecodedPicture> ReadTiffPicture(PictureBytes bytes);
