#include "runtime/platform/font_files.h"

#include <cstdio>

namespace {

// Packed into the page with the game data: Liberation Sans (with the metrics of Arial) cut
// to the characters the program draws, under a name of its own (cmake/web.cmake).
constexpr const char* kBundledFont = "/fonts/OrbixPageSans-Regular.ttf";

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
