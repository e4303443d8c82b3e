#include "app/data_reference.h"

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>

namespace {

// docs/data-reference.md is what the program says today. After a change of the engine's
// tables: orbix --data-reference > docs/data-reference.md
TEST(DataReferenceTest, TheCommittedReferenceIsTheProgramsOwn) {
  std::ifstream in(ORBIX_DEMO_DIR "../docs/data-reference.md", std::ios::binary);
  ASSERT_TRUE(in) << "docs/data-reference.md is missing";
  const std::string committed{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
  EXPECT_TRUE(committed == DataReferenceText())
      << "docs/data-reference.md differs from the program's: write it again with "
         "orbix --data-reference > docs/data-reference.md";
}

TEST(DataReferenceTest, EveryKeyOfTheEngineIsDescribed) {
  EXPECT_EQ(UndescribedKeys(), "");
  const std::string text = DataReferenceText();
  EXPECT_EQ(text.find("(not described)"), std::string::npos);
  for (const char* key : {"`WORLDOBJECTS`", "`PROMO`", "`worldFTileLoopH`", "`GFXCODEC`"})
    EXPECT_NE(text.find(key), std::string::npos) << key;
}

}  // namespace
