#include "runtime/platform/font_files.h"

#include <cstdio>

namespace {

// Packed into the page with the game data (Liberation Sans, with the metrics of Arial).
constexpr const char* kBundledFont = "/fonts/LiberationSans-Regular.ttf";

}  // namespace

// A page can read no font of the system: every family, bold or not, is the bundled face.
bool FindFontFile(const std::string&, bool, bool, FontFile& file) {
  std::FILE* font = std::fopen(kBundledFont, "rb");
  if (!font) return false;
  std::fclose(font);
  file.path = kBundledFont;
  file.index = 0;
  return true;
}
