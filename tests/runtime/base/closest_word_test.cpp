#include "runtime/base/closest_word.h"

#include <gtest/gtest.h>

#include <string_view>
#include <vector>

namespace {

const std::vector<std::string_view> kSomeKeys = {
    "worldFTileVELO", "worldFTileMove", "worldFTileMoveH", "WIDTH", "HEIGHT", "hp"};

TEST(ClosestWordTest, NamesTheKeyASlipWasMeantFor) {
  struct Case {
    const char* typed;
    const char* meant;
  } cases[] = {
      {"worldFTileVelo", "worldFTileVELO"},     // letter case alone
      {"worldFTileVLEO", "worldFTileVELO"},     // two letters swapped
      {"worldFTileMovveH", "worldFTileMoveH"},  // a letter put in
      {"WIDHT", "WIDTH"},
      {"HEIGHTT", "HEIGHT"},
      {"comment", ""},  // nothing near
      {"xp", "hp"},     // a short word: one letter may differ
      {"zz", ""},
      {"worldFTileVELO", ""},  // known already
  };
  for (const Case& c : cases) EXPECT_EQ(ClosestWord(c.typed, kSomeKeys), c.meant) << c.typed;
}

TEST(ClosestWordTest, CountsEditsWithoutCaringForCase) {
  EXPECT_EQ(WordDistance("abc", "ABC"), 0);
  EXPECT_EQ(WordDistance("abc", "acb"), 1);
  EXPECT_EQ(WordDistance("", "abc"), 3);
  EXPECT_EQ(WordDistance("kitten", "sitting"), 3);
}

}  // namespace
