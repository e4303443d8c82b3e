#include "program/pixels/pixel_image.h"

#include <algorithm>
#include <cstdio>

#include "runtime/screen/picture_readers.h"

namespace {

// Reads the header tokens of a Netpbm file: numbers and words separated by white space,
// with comments from '#' to the end of the line.
class HeaderReader {
 public:
  HeaderReader(const std::vector<uint8_t>& bytes, size_t at) : bytes_(bytes), at_(at) {}

  std::string Word() {
    SkipSpace();
    std::string word;
    while (at_ < bytes_.size() && !IsSpace(bytes_[at_]) && word.size() < 64)
      word.push_back(static_cast<char>(bytes_[at_++]));
    return word;
  }
  long long Number() {
    const std::string word = Word();
    if (word.empty() || word.size() > 9) return -1;
    long long value = 0;
    for (char c : word) {
      if (c < '0' || c > '9') return -1;
      value = value * 10 + (c - '0');
    }
    return value;
  }
  // The one white-space byte that ends the header of a PPM.
  bool EndOfHeader() {
    if (at_ >= bytes_.size() || !IsSpace(bytes_[at_])) return false;
    ++at_;
    return true;
  }
  // A PAM header line ends with its own newline.
  void SkipLine() {
    while (at_ < bytes_.size() && bytes_[at_] != '\n') ++at_;
    if (at_ < bytes_.size()) ++at_;
  }
  size_t At() const { return at_; }

 private:
  static bool IsSpace(uint8_t c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r'; }
  void SkipSpace() {
    while (at_ < bytes_.size()) {
      if (bytes_[at_] == '#') {
        while (at_ < bytes_.size() && bytes_[at_] != '\n') ++at_;
      } else if (IsSpace(bytes_[at_])) {
        ++at_;
      } else {
        break;
      }
    }
  }

  const std::vector<uint8_t>& bytes_;
  size_t at_;
};

// The samples after the header into 8-bit RGB: DEPTH samples a pixel (1 grey, 2 grey and
// alpha, 3 RGB, 4 RGB and alpha) of one or two bytes each.
std::optional<RgbImage> TakeSamples(const std::vector<uint8_t>& bytes, size_t at, long long width,
                                    long long height, int depth, long long maxval) {
  if (!PictureSizeAllowed(width, height) || maxval < 1 || maxval > 65535) return std::nullopt;
  if (depth < 1 || depth > 4) return std::nullopt;
  const size_t sampleBytes = maxval > 255 ? 2 : 1;
  const size_t pixels = static_cast<size_t>(width) * static_cast<size_t>(height);
  if (bytes.size() - at < pixels * depth * sampleBytes) return std::nullopt;
  RgbImage image;
  image.width = static_cast<int>(width);
  image.height = static_cast<int>(height);
  image.rgb.resize(pixels * 3);
  const uint8_t* in = bytes.data() + at;
  // Samples of other ranges than 255 (or 65535) are scaled to 0..255, rounded.
  auto sample = [&](size_t index) -> uint8_t {
    const uint8_t* p = in + index * sampleBytes;
    const long long v = sampleBytes == 2 ? (p[0] << 8 | p[1]) : p[0];
    if (maxval == 255) return static_cast<uint8_t>(v);
    if (maxval == 65535) return static_cast<uint8_t>(v >> 8);
    return static_cast<uint8_t>((std::min(v, maxval) * 255 + maxval / 2) / maxval);
  };
  if (depth == 3 && maxval == 255) {  // a PPM as shots are written: the bytes as they are
    std::copy_n(in, pixels * 3, image.rgb.begin());
    return image;
  }
  const bool grey = depth < 3;
  for (size_t i = 0; i < pixels; ++i) {
    const size_t first = i * depth;
    for (int c = 0; c < 3; ++c) image.rgb[i * 3 + c] = sample(first + (grey ? 0 : c));
  }
  return image;
}

}  // namespace

std::optional<RgbImage> ParseNetpbm(const std::vector<uint8_t>& bytes) {
  if (bytes.size() < 3 || bytes[0] != 'P') return std::nullopt;
  if (bytes[1] == '6') {
    HeaderReader header(bytes, 2);
    const long long width = header.Number(), height = header.Number(), maxval = header.Number();
    if (width < 0 || height < 0 || maxval < 0 || !header.EndOfHeader()) return std::nullopt;
    return TakeSamples(bytes, header.At(), width, height, 3, maxval);
  }
  if (bytes[1] == '7') {
    HeaderReader header(bytes, 2);
    long long width = -1, height = -1, depth = -1, maxval = -1;
    for (;;) {
      const std::string key = header.Word();
      if (key.empty()) return std::nullopt;
      if (key == "ENDHDR") break;
      if (key == "WIDTH") width = header.Number();
      else if (key == "HEIGHT") height = header.Number();
      else if (key == "DEPTH") depth = header.Number();
      else if (key == "MAXVAL") maxval = header.Number();
      else header.SkipLine();  // TUPLTYPE and comments: the depth says what a pixel holds
    }
    header.SkipLine();
    if (width < 0 || height < 0 || depth < 0) return std::nullopt;
    return TakeSamples(bytes, header.At(), width, height, static_cast<int>(depth), maxval);
  }
  return std::nullopt;
}

std::optional<RgbImage> ReadPicture(const std::string& path, std::string& error) {
  // Read in one go: a screenshot is megabytes, and this runs hundreds of times a suite.
  std::vector<uint8_t> bytes;
  std::FILE* file = std::fopen(path.c_str(), "rb");
  bool whole = file != nullptr;
  if (whole) {
    // Read straight into a buffer of the file's length, then on to its end (a file that
    // grows meanwhile is read whole all the same).
    long size = 0;
    if (std::fseek(file, 0, SEEK_END) == 0) size = std::max(0L, std::ftell(file));
    std::rewind(file);
    size_t filled = 0;
    bytes.resize(static_cast<size_t>(size) + 1);
    for (;;) {
      filled += std::fread(bytes.data() + filled, 1, bytes.size() - filled, file);
      if (filled < bytes.size()) break;
      bytes.resize(bytes.size() * 2);
    }
    bytes.resize(filled);
    whole = !std::ferror(file);
    std::fclose(file);
  }
  if (!whole) {
    error = "cannot read " + path;
    return std::nullopt;
  }
  if (auto image = ParseNetpbm(bytes)) return image;
  const PictureBytes view(bytes.data(), bytes.size());
  std::optional<DecodedPicture> decoded;
  if (LooksLikePng(view)) decoded = ReadPngPicture(view);
  else if (LooksLikeBmp(view)) decoded = ReadBmpPicture(view);
  else if (LooksLikeJpeg(view)) decoded = ReadJpegPicture(view);
  else if (LooksLikeTiff(view)) decoded = ReadTiffPicture(view);
  else if (LooksLikeTga(view)) decoded = ReadTgaPicture(view);
  if (!decoded) {
    error = "not a picture that can be read whole: " + path;
    return std::nullopt;
  }
  RgbImage image;
  image.width = decoded->width;
  image.height = decoded->height;
  image.rgb.resize(decoded->argb.size() * 3);
  for (size_t i = 0; i < decoded->argb.size(); ++i) {
    const uint32_t p = decoded->argb[i];
    image.rgb[i * 3] = static_cast<uint8_t>(p >> 16);
    image.rgb[i * 3 + 1] = static_cast<uint8_t>(p >> 8);
    image.rgb[i * 3 + 2] = static_cast<uint8_t>(p);
  }
  return image;
}

bool WritePpm(const std::string& path, const RgbImage& image) {
  std::FILE* file = std::fopen(path.c_str(), "wb");
  if (!file) return false;
  const bool written = std::fprintf(file, "P6\n%d %d\n255\n", image.width, image.height) > 0 &&
                       std::fwrite(image.rgb.data(), 1, image.rgb.size(), file) == image.rgb.size();
  return std::fclose(file) == 0 && written;
}
