/*
 * Checks how text is prepared for the screen. Valid UTF-8 passes through unchanged, other bytes
 * are read as Latin-1 and re-encoded, and titles are cut to 255 characters without splitting a
 * character.
 */
#include "runtime/screen/display_text.h"

#include <gtest/gtest.h>

TEST(DisplayText, KeepsUtf8AndReadsOtherBytesAsLatin1) {
  EXPECT_EQ(TextForDisplay("orBix 1.0"), "orBix 1.0");
  EXPECT_EQ(TextForDisplay("\xC2\xA9 ZORA"), "\xC2\xA9 ZORA");
  EXPECT_EQ(TextForDisplay("\xA9 ZORA"), "\xC2\xA9 ZORA");
  EXPECT_EQ(TextForDisplay("Caf\xE9"), "Caf\xC3\xA9");
  // A lead byte whose sequence is cut short is not UTF-8, so each byte is converted as Latin-1
  // into two bytes.
  EXPECT_EQ(TextForDisplay("\xE2\x82"), "\xC3\xA2\xC2\x82");  // cut short: not UTF-8
}

// A title of megabytes is cut to 255 characters, never inside a character.
TEST(DisplayText, TitlesAreCutTo255Characters) {
  EXPECT_EQ(TitleForDisplay("orBix"), "orBix");
  // 16 MiB of one-byte characters give 255 bytes, and 300 two-byte characters give 510. The 300
  // Latin-1 bytes first become two-byte characters, so their cut is also 510 bytes.
  EXPECT_EQ(TitleForDisplay(std::string(16 << 20, 'T')), std::string(255, 'T'));
  std::string accented;
  for (int i = 0; i < 300; ++i) accented += "\xC3\xA9";
  EXPECT_EQ(TitleForDisplay(accented), accented.substr(0, 510));
  EXPECT_EQ(TitleForDisplay(std::string(300, '\xE9')).size(), 510u)
      << "Latin-1 read as 2-byte characters";
}
