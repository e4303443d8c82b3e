#include "runtime/screen/display_text.h"

#include <gtest/gtest.h>

TEST(DisplayText, KeepsUtf8AndReadsOtherBytesAsLatin1) {
  EXPECT_EQ(TextForDisplay("orBix 1.0"), "orBix 1.0");
  EXPECT_EQ(TextForDisplay("\xC2\xA9 ZORA"), "\xC2\xA9 ZORA");
  EXPECT_EQ(TextForDisplay("\xA9 ZORA"), "\xC2\xA9 ZORA");
  EXPECT_EQ(TextForDisplay("Caf\xE9"), "Caf\xC3\xA9");
  EXPECT_EQ(TextForDisplay("\xE2\x82"), "\xC3\xA2\xC2\x82");   // cut short: not UTF-8
}
