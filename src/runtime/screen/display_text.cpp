/*
 * Turns text bytes into UTF-8 for the screen. Bytes that already form valid UTF-8 pass unchanged;
 * any other text is read as Latin-1, and each byte from 0x80 up becomes two bytes. Titles are
 * converted the same way, then cut to kLongestTitle characters.
 */
#include "runtime/screen/display_text.h"

namespace {

bool IsValidUtf8(const std::string& text) {
  size_t i = 0;
  while (i < text.size()) {
    unsigned char lead = static_cast<unsigned char>(text[i]);
    // The lead byte's top bits give the sequence length: 0xC3 (110xxxxx) gives 2. A stray
    // continuation byte such as 0x80 gives 0 and fails the check.
    size_t length = lead < 0x80         ? 1
                    : (lead >> 5) == 6  ? 2
                    : (lead >> 4) == 14 ? 3
                    : (lead >> 3) == 30 ? 4
                                        : 0;
    if (length == 0 || i + length > text.size()) return false;
    for (size_t k = 1; k < length; ++k)
      if ((static_cast<unsigned char>(text[i + k]) & 0xC0) != 0x80) return false;
    i += length;
  }
  return true;
}

}  // namespace

std::string TextForDisplay(const std::string& bytes) {
  if (IsValidUtf8(bytes)) return bytes;
  std::string utf8;
  for (char c : bytes) {
    unsigned char byte = static_cast<unsigned char>(c);
    if (byte < 0x80) {
      utf8 += c;
    } else {
      // The top two bits go into the lead byte and the low six into a continuation byte, so 0xE9
      // becomes 0xC3 0xA9.
      utf8 += static_cast<char>(0xC0 | byte >> 6);
      utf8 += static_cast<char>(0x80 | (byte & 0x3F));
    }
  }
  return utf8;
}

std::string TitleForDisplay(const std::string& bytes) {
  std::string utf8 = TextForDisplay(bytes);
  size_t characters = 0;
  for (size_t i = 0; i < utf8.size(); ++i) {
    if ((static_cast<unsigned char>(utf8[i]) & 0xC0) == 0x80) continue;  // inside a character
    // Continuation bytes are skipped, so only whole characters are counted. When the 256th lead
    // byte is reached, the string is cut just before it, leaving 255 characters.
    if (characters++ == kLongestTitle) {
      utf8.resize(i);
      break;
    }
  }
  return utf8;
}
