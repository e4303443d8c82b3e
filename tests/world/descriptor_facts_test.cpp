#include "world/descriptor_facts.h"

#include <gtest/gtest.h>

#include <charconv>
#include <map>
#include <string>

#include "state/object_model.h"
#include "world/default_descriptor.h"
#include "world/tile_catalogue.h"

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
  for (const DescriptorPair& pair : DefaultDescriptorPairs())
    EXPECT_TRUE(seen.contains(pair.key)) << pair.key;
  EXPECT_EQ(seen.size(), 47u);
}

std::string AsText(int value) { return std::to_string(value); }
std::string AsText(int8_t value) { return std::to_string(value); }
std::string AsText(const std::string& value) { return value; }
std::string AsText(float value) {
  char text[32];
  return std::string(text, std::to_chars(text, text + sizeof text, value).ptr);
}

// Each field of the tile type by its name: its value as text, and a way to clear it.
struct FieldAccess {
  std::string (*text)(const TileType&);
  void (*clear)(TileType&);
};

std::map<std::string, FieldAccess> TypeFields() {
  std::map<std::string, FieldAccess> fields;
#define ORBIX_TEST_FIELD(field, object, type, ...)                                           \
  ORBIX_IF_FIELD_##type(fields[#field] = {[](const TileType& t) { return AsText(t.field); }, \
                                          [](TileType& t) { t.field = decltype(t.field){}; }};)
  ORBIX_OBJECT_FIELDS(ORBIX_TEST_FIELD)
#undef ORBIX_TEST_FIELD
  return fields;
}

// The reader, given a value, changes the key's field and nothing else, and converts the value
// as the fact tells: what the reference says is what the engine does.
TEST(DescriptorFactsTest, TheReaderConvertsEachValueAsItsFactSays) {
  const std::map<std::string, FieldAccess> fields = TypeFields();
  struct Probe {
    const char* value;
    std::map<DescriptorValueKind, const char*> read;
  };
  using enum DescriptorValueKind;
  const Probe probes[] = {
      {"7",
       {{kInteger, "7"},
        {kRoundedDecimal, "7"},
        {kDecimal, "7"},
        {kIntegerAsDecimal, "7"},
        {kByte, "7"},
        {kText, "7"}}},
      {"2.75",
       {{kInteger, "2"},
        {kRoundedDecimal, "3"},
        {kDecimal, "2.75"},
        {kIntegerAsDecimal, "2"},
        {kByte, "2"},
        {kText, "2.75"}}},
      {"300",
       {{kInteger, "300"},
        {kRoundedDecimal, "300"},
        {kDecimal, "300"},
        {kIntegerAsDecimal, "300"},
        {kByte, "44"},
        {kText, "300"}}},
  };
  int read = 0;
  for (const DescriptorKeyFact& fact : DescriptorKeyFacts()) {
    if (!fact.readIntoField) continue;
    SCOPED_TRACE(fact.key);
    ASSERT_TRUE(fields.contains(fact.field));
    const FieldAccess& field = fields.at(fact.field);
    for (const Probe& probe : probes) {
      TileType type;
      ApplyDescriptorPair(type, fact.key, probe.value);
      EXPECT_EQ(field.text(type), probe.read.at(fact.kind)) << probe.value;
      field.clear(type);
      EXPECT_TRUE(type == TileType{}) << "the key changes another field too";
    }
    ++read;
  }
  EXPECT_EQ(read, 44);
}

// The reference's words come with each key: what it takes and what it does.
TEST(DescriptorFactsTest, EveryKeyIsExplained) {
  for (const DescriptorKeyFact& fact : DescriptorKeyFacts()) {
    EXPECT_FALSE(fact.range.empty()) << fact.key;
    EXPECT_FALSE(fact.words.empty()) << fact.key;
  }
}

}  // namespace
