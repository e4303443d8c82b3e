#include "world/descriptor_facts.h"

#include <gtest/gtest.h>

#include <map>

#include "world/default_descriptor.h"

namespace {

// The reader's own conversions, as the facts tell them: a sample of each kind.
TEST(DescriptorFactsTest, EachKeyNamesItsFieldAndHowItIsRead) {
  std::map<std::string, DescriptorKeyFact> byKey;
  for (const DescriptorKeyFact& fact : DescriptorKeyFacts()) byKey[fact.key] = fact;
  struct Case {
    const char* key;
    const char* field;
    DescriptorValueKind kind;
    const char* defaultValue;
  };
  const Case cases[] = {
      {"worldFTileVELO", "velo", DescriptorValueKind::kDecimal, "0"},
      {"worldFTileRotate", "rotate", DescriptorValueKind::kRoundedDecimal, "0"},
      {"worldFTileTransparency", "transparency", DescriptorValueKind::kInteger, "255"},
      {"worldFTileCollision", "collision", DescriptorValueKind::kByte, "0"},
      {"worldFStretch", "stretch", DescriptorValueKind::kIntegerAsDecimal, "0"},
      {"postEFFECT", "postEffect", DescriptorValueKind::kText, ""},
      {"worldFTileIsActive", "", DescriptorValueKind::kNotRead, "1"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.key);
    ASSERT_TRUE(byKey.contains(c.key));
    EXPECT_EQ(byKey[c.key].field, c.field);
    EXPECT_EQ(byKey[c.key].kind, c.kind);
    EXPECT_EQ(byKey[c.key].defaultValue, c.defaultValue);
    EXPECT_TRUE(byKey[c.key].inDefaultDescriptor);
  }
}

// Every key the reader knows is tied to exactly its field, and every key of the default
// descriptor is listed once.
TEST(DescriptorFactsTest, EveryKeyIsToldOnce) {
  std::map<std::string, int> seen;
  for (const DescriptorKeyFact& fact : DescriptorKeyFacts()) {
    ++seen[fact.key];
    if (fact.readIntoField) {
      EXPECT_FALSE(fact.field.empty()) << fact.key;
    }
  }
  for (const auto& [key, count] : seen) EXPECT_EQ(count, 1) << key;
  for (const DescriptorPair& pair : DefaultDescriptorPairs()) EXPECT_TRUE(seen.contains(pair.key)) << pair.key;
  EXPECT_EQ(seen.size(), 47u);
}

}  // namespace
