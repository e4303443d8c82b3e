// What the Tiled export shows of a tile type: its descriptor as typed fields, as the engine
// reads them, the project that gives Tiled their types, and pictures as the game draws them.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <map>
#include <set>
#include <span>
#include <string>
#include <vector>

#include "interchange/descriptor_types.h"
#include "interchange/descriptor_write.h"
#include "interchange/tiled_conversion.h"
#include "interchange/tiled_formats.h"
#include "interchange/tiled_previews.h"
#include "world/default_descriptor.h"
#include "world/descriptor_facts.h"
#include "world/value_names.h"

namespace {

using Descriptor = std::vector<std::pair<std::string, std::string>>;

std::map<std::string, TiledProperty> Members(const TiledProperty& p) {
  std::map<std::string, TiledProperty> members;
  for (const TiledProperty& m : p.members) members[m.name] = m;
  return members;
}

TEST(TiledDescriptor, FieldsShowTheValuesTheEngineReadsInTheirTypes) {
  const Descriptor descriptor = {
      {"worldFTileTransparency", "255"},  // the default: not written
      {"worldFTileRotate", "2.75"},       // float text, rounded
      {"worldFTileEmitter", "300"},       // low 8 bits
      {"worldFTileVELO", "2.5"},
      {"worldFStretch", "1"},
      {"useLayerScroll", "2"},  // a switch given a number it does not name
      {"worldFTileCollisionDestroy", "2"},
      {"worldFTileLoopH", "255"},  // stored -1
      {"worldFTileTransport", "7"},
      {"hp", "3"},
      {"hp", "5"},  // the last one given counts
      {"postEFFECT", "5x2"},
      {"worldFTileIsActive", "1"},  // read by no field
      {"worldFTileText", "NOP"},
      {"Made with the orbix editor", ""},  // a notice line
  };
  const TiledProperty p = DescriptorProperty(descriptor);
  EXPECT_EQ(p.type, "class");
  EXPECT_EQ(p.propertyType, kDescriptorClass);
  struct Case {
    const char* key;
    const char* type;
    const char* value;
    const char* propertyType;
  };
  const Case cases[] = {
      {"worldFTileRotate", "int", "3", ""},
      {"worldFTileEmitter", "int", "44", ""},
      {"worldFTileVELO", "float", "2.5", ""},
      {"worldFStretch", "bool", "true", ""},
      {"useLayerScroll", "int", "2", ""},
      {"worldFTileCollisionDestroy", "string", "2: fades out", "collision outcome"},
      {"worldFTileLoopH", "string", "-1: leaves on the right, comes back on the left",
       "horizontal wrap"},
      {"worldFTileTransport", "int", "7", ""},
      {"hp", "int", "5", ""},
      {"postEFFECT", "string", "5x2", ""},
  };
  const auto members = Members(p);
  EXPECT_EQ(members.size(), std::size(cases));
  for (const Case& c : cases) {
    ASSERT_TRUE(members.count(c.key)) << c.key;
    const TiledProperty& m = members.at(c.key);
    EXPECT_EQ(m.type, c.type) << c.key;
    EXPECT_EQ(m.value, c.value) << c.key;
    EXPECT_EQ(m.propertyType, c.propertyType) << c.key;
  }
}

// A switch shows what the engine holds: a byte field keeps the low 8 bits of what is written.
TEST(TiledDescriptor, SwitchesShowTheValueTheFieldHolds) {
  const auto members = Members(DescriptorProperty(
      {{"useLayerScroll", "257"}, {"worldFTileIsHWMousePointer", "256"}, {"worldFStretch", "3"}}));
  EXPECT_EQ(members.at("useLayerScroll").type, "bool");
  EXPECT_EQ(members.at("useLayerScroll").value, "true");
  EXPECT_EQ(members.at("worldFTileIsHWMousePointer").type, "int");  // a full integer field
  EXPECT_EQ(members.at("worldFTileIsHWMousePointer").value, "256");
  EXPECT_EQ(members.at("worldFStretch").value, "3");
}

// Every key the engine reads into a field is a member of the class, in the order of the
// default descriptor, so a field added to the engine reaches Tiled as well.
TEST(TiledDescriptor, TheClassHoldsEveryKeyTheEngineReads) {
  std::vector<std::string> read;
  for (const DescriptorPair& pair : DefaultDescriptorPairs())
    for (const DescriptorKeyFact& fact : DescriptorKeyFacts())
      if (fact.readIntoField && fact.key == pair.key) read.push_back(fact.key);
  EXPECT_EQ(DescriptorClassKeys(), read);
}

TEST(TiledDescriptor, ProjectHoldsTheClassWithDefaultsAndItsEnums) {
  const nlohmann::json project = nlohmann::json::parse(TiledProjectText());
  ASSERT_TRUE(project["propertyTypes"].is_array());
  std::map<std::string, nlohmann::json> types;
  for (const nlohmann::json& t : project["propertyTypes"]) types[t["name"].get<std::string>()] = t;
  ASSERT_TRUE(types.count(kDescriptorClass));
  const nlohmann::json& members = types[kDescriptorClass]["members"];
  std::vector<std::string> names;
  std::map<std::string, nlohmann::json> byName;
  for (const nlohmann::json& m : members) {
    names.push_back(m["name"].get<std::string>());
    byName[names.back()] = m;
  }
  EXPECT_EQ(names, DescriptorClassKeys());
  EXPECT_EQ(names.size(), 44u);  // every key the engine reads into a field
  EXPECT_EQ(byName["worldFTileTransparency"]["value"], 255);
  EXPECT_EQ(byName["worldFTileVELO"]["type"], "float");
  EXPECT_EQ(byName["worldFStretch"]["value"], false);
  EXPECT_EQ(byName["postEFFECT"]["value"], "");
  // Each enum a member names is in the project, its default among its values.
  for (const nlohmann::json& m : members) {
    if (!m.contains("propertyType")) continue;
    const std::string name = m["propertyType"];
    ASSERT_TRUE(types.count(name)) << name;
    EXPECT_EQ(types[name]["type"], "enum");
    const nlohmann::json& values = types[name]["values"];
    EXPECT_NE(std::find(values.begin(), values.end(), m["value"]), values.end()) << name;
  }
  EXPECT_EQ(project["folders"], nlohmann::json::array({"."}));
}

std::vector<CatalogueType> TypedTestCatalogue() {
  return {{"SKY",
           "/game/GFX/sky.png",
           64,
           32,
           {{"worldFTileTransparency", "255"},
            {"worldFTileVELO", "1.7"},
            {"hp", "4"},
            {"worldFTileText", "NOP"}}},
          {"SKYSTRETCH", "/game/GFX/sky.png", 64, 32, {{"worldFStretch", "1"}}}};
}

std::vector<std::string> Edits(const WorldFromMap& world) {
  std::vector<std::string> edits;
  for (const DescriptorEdit& e : world.descriptorEdits)
    edits.push_back(std::to_string(e.type) + " " + e.key + " '" + e.shown + "' -> '" + e.value +
                    "'");
  return edits;
}

// Exported, written as TMX and read back: the descriptor comes back unchanged, so nothing
// is named or changed; a field changed in Tiled is an edit for the descriptor file.
TEST(TiledDescriptor, ExportedDescriptorReadsBackAndChangesAreEdits) {
  TiledMap map = MapFromWorld({{0, 0, 0, 64, 32, 0}, {1, 0, 40, 64, 32, 0}}, TypedTestCatalogue(),
                              640, 480, "/game/maps");
  ASSERT_EQ(map.tilesets[0].tiles.size(), 2u);
  EXPECT_EQ(map.tilesets[0].tiles[1].type, "SKYSTRETCH");  // shared pictures told apart
  EXPECT_EQ(map.layers[0].objects[1].name, "SKYSTRETCH");
  const std::string tmx = WriteTmxMap(map);
  EXPECT_EQ(tmx.find("worldFTileText"), std::string::npos);
  TiledMap back;
  std::string error;
  ASSERT_TRUE(ReadTiledMap(tmx, "/game/maps", nullptr, back, error)) << error;
  EXPECT_EQ(WorldFromTiledMap(back, TypedTestCatalogue()).notes, std::vector<std::string>{});
  EXPECT_EQ(Edits(WorldFromTiledMap(back, TypedTestCatalogue())), std::vector<std::string>{});

  // Tiled writes floats with the digits it likes; a value changed is named.
  std::string edited = tmx;
  edited.replace(edited.find("value=\"1.7\""), 11, "value=\"1.70000005\"");
  edited.replace(edited.find("value=\"4\""), 9, "value=\"6\"");
  TiledMap changed;
  ASSERT_TRUE(ReadTiledMap(edited, "/game/maps", nullptr, changed, error)) << error;
  EXPECT_EQ(WorldFromTiledMap(changed, TypedTestCatalogue()).notes, std::vector<std::string>{});
  EXPECT_EQ(Edits(WorldFromTiledMap(changed, TypedTestCatalogue())),
            std::vector<std::string>{"0 hp '4' -> '6'"});

  // The same in Tiled's JSON, where a class value is an object of its members.
  const std::string json =
      R"({"type":"map","tilesets":[{"firstgid":1,"name":"orbix","tiles":[{"id":1,"image":"../GFX/sky.png",
          "properties":[{"name":"type","type":"string","value":"SKYSTRETCH"},
            {"name":"descriptor","type":"class","propertytype":"orbix descriptor",
             "value":{"worldFStretch":false}}]}]}],"layers":[]})";
  TiledMap fromJson;
  ASSERT_TRUE(ReadTiledMap(json, "/game/maps", nullptr, fromJson, error)) << error;
  // It holds no record of what the export wrote: the change could be the descriptor file's,
  // so it is named and the file is left alone.
  EXPECT_EQ(Edits(WorldFromTiledMap(fromJson, TypedTestCatalogue())), std::vector<std::string>{});
  EXPECT_EQ(WorldFromTiledMap(fromJson, TypedTestCatalogue()).notes,
            std::vector<std::string>{"tileset 'orbix', tile 1 (SKYSTRETCH): descriptor field "
                                     "'worldFStretch' is 'false', the descriptor's is 'true': not "
                                     "kept (the map does not say what the export wrote; export it "
                                     "again to edit descriptors in Tiled)"});

  // The descriptor file changed since the export (another map's import wrote it): the map's
  // old value is not written back over it.
  std::vector<CatalogueType> since = TypedTestCatalogue();
  since[0].descriptor.push_back({"worldFTileVELO", "2"});
  const WorldFromMap stale = WorldFromTiledMap(back, since);
  EXPECT_EQ(Edits(stale), std::vector<std::string>{});
  ASSERT_EQ(stale.notes.size(), 1u);
  EXPECT_NE(stale.notes[0].find("the file's value is kept"), std::string::npos) << stale.notes[0];

  // Two tilesets that change one field of a type differently: neither is taken, both named.
  TiledMap twice = changed;
  twice.tilesets.push_back(changed.tilesets[0]);
  twice.tilesets[1].name = "again";
  for (TiledTile& tile : twice.tilesets[1].tiles)
    for (TiledProperty& p : tile.properties)
      for (TiledProperty& m : p.members)
        if (m.name == "hp") m.value = "7";
  const WorldFromMap disagreeing = WorldFromTiledMap(twice, TypedTestCatalogue());
  EXPECT_EQ(Edits(disagreeing), std::vector<std::string>{});
  EXPECT_EQ(disagreeing.notes.size(), 2u);
}

// Values as Tiled holds them become the descriptor's value lines; what a line cannot hold,
// or a field the class does not have, is refused with the reason.
TEST(TiledDescriptor, ValuesFromTiledBecomeDescriptorLines) {
  struct Case {
    const char* key;
    const char* type;
    const char* value;
    const char* line;  // null: refused
  };
  const Case cases[] = {
      {"worldFTileID", "string", "9: enemy", "9"},
      {"useWeapon", "string", "22: bomb", "22"},
      {"worldFTilePlayerMOVE", "string", "6: any direction", "6"},
      {"worldFTileID", "int", "77", "77"},  // a number no name is given
      {"worldFTileID", "string", "a dragon", nullptr},
      {"worldFStretch", "bool", "true", "1"},
      {"worldFStretch", "bool", "false", "0"},
      {"worldFTileVELO", "float", "2.5", "2.5"},
      {"postEFFECT", "string", "5x2", "5x2"},
      {"postEFFECT", "string", "5x2\nhp\n1000", nullptr},  // would add a key of its own
      {"postEFFECT", "string", "5x2\r", nullptr},
      {"worldFTileSpeed", "int", "3", nullptr},
  };
  for (const Case& c : cases) {
    std::string why;
    const std::optional<std::string> line = DescriptorTextOf(
        {.name = c.key, .type = c.type, .value = c.value}, why);
    if (c.line) {
      EXPECT_EQ(line.value_or("(refused: " + why + ")"), c.line) << c.key << " " << c.value;
    } else {
      EXPECT_FALSE(line) << c.key << " " << c.value;
      EXPECT_FALSE(why.empty());
    }
  }
}

// The descriptor file keeps every line but the values edited: the last pair of a key given
// twice is the one changed, and a field it lacks goes in where the reader pairs it, also in
// a file of an odd number of lines (the notice lines of a default descriptor).
TEST(TiledDescriptor, EditsChangeOnlyTheirValueLines) {
  auto edit = [](const char* key, const char* value) {
    return DescriptorEdit{0, key, value, "", value, "tile 0"};
  };
  const std::vector<std::string> twice = {"hp", "4", "worldFTileVELO", "1", "hp", "5", "note", "x"};
  EXPECT_EQ(EditedDescriptorLines(twice, {edit("hp", "9")}),
            (std::vector<std::string>{"hp", "4", "worldFTileVELO", "1", "hp", "9", "note", "x"}));
  const std::vector<std::string> odd = {"hp", "4", "worldFTileText", "NOP", "Made with orbix"};
  const std::vector<std::string> added = EditedDescriptorLines(odd, {edit("useWeapon", "20")});
  EXPECT_EQ(added, (std::vector<std::string>{"hp", "4", "useWeapon", "20", "worldFTileText", "NOP",
                                             "Made with orbix"}));
  const std::vector<std::string> cut = {"hp"};
  EXPECT_EQ(EditedDescriptorLines(cut, {edit("hp", "3")}), (std::vector<std::string>{"hp", "3"}));
  EXPECT_EQ(EditedDescriptorLines({}, {edit("hp", "3")}), (std::vector<std::string>{"hp", "3"}));
}

TEST(TiledDescriptor, SessionOpensTheMapInTheProject) {
  const nlohmann::json session = nlohmann::json::parse(TiledSessionText("level1.tmx"));
  EXPECT_EQ(session["project"], kTiledProjectFile);
  EXPECT_EQ(session["openFiles"], nlohmann::json::array({"level1.tmx"}));
  EXPECT_EQ(session["activeFile"], "level1.tmx");
}

// Behaviour, weapon and movement mode are offered by name.
TEST(TiledDescriptor, RolesWeaponsAndMovementModesAreNamed) {
  const TiledProperty p = DescriptorProperty(
      {{"worldFTileID", "41"}, {"useWeapon", "21"}, {"worldFTilePlayerMOVE", "6"}});
  const std::map<std::string, TiledProperty> m = Members(p);
  EXPECT_EQ(m.at("worldFTileID").value, "41: bonus (pool)");
  EXPECT_EQ(m.at("worldFTileID").propertyType, "behaviour");
  EXPECT_EQ(m.at("useWeapon").value, "21: flak");
  EXPECT_EQ(m.at("useWeapon").propertyType, "weapon");
  EXPECT_EQ(m.at("worldFTilePlayerMOVE").value, "6: any direction");
  EXPECT_EQ(m.at("worldFTilePlayerMOVE").propertyType, "movement mode");
}

CatalogueType Typed(const std::string& picture, const std::string& effect,
                    const std::string& opacity = "255") {
  return {"GLOW", picture, 2, 2, {{"postEFFECT", effect}, {"worldFTileTransparency", opacity}}};
}

TEST(TiledPreview, OnlyPicturesTiledWouldShowOtherwise) {
  const std::vector<uint32_t> plain = {0xFF102030u, 0xFF000000u};
  const std::vector<uint32_t> keyed = {0xFF102030u, 0xFFFFFFFFu};
  EXPECT_TRUE(NeedsPreview(Typed("GFX/cloud.tga", ""), plain));
  EXPECT_TRUE(NeedsPreview(Typed("GFX/glow.png", "5x2"), plain));
  EXPECT_TRUE(NeedsPreview(Typed("GFX/glow.png", ""), keyed));
  EXPECT_FALSE(NeedsPreview(Typed("GFX/glow.png", ""), plain));
  EXPECT_FALSE(NeedsPreview(Typed("GFX/glow.png", "0x2"), plain));  // no pair: ordinary blending
  EXPECT_FALSE(NeedsPreview(Typed("GFX/glow.png", "5x6"), plain));
  EXPECT_FALSE(NeedsPreview(Typed("GFX/far.BMP", ""), plain));
  EXPECT_FALSE(NeedsPreview(Typed("", "5x2"), plain));
}

// Over black, an additive preview shows what the game adds: alpha times colour gives the
// picture back; white is keyed out; the type's transparency scales what is added.
TEST(TiledPreview, AdditivePicturesShowTheirBrightnessAsAlpha) {
  const std::vector<uint32_t> picture = {0xFFFFFFFFu, 0xFF804020u, 0xFF000000u, 0xFF00FF00u};
  const PreviewPixels plain = PreviewFromPicture(picture, 2, 2, Typed("GFX/a.tga", ""));
  EXPECT_EQ(plain.argb, (std::vector<uint32_t>{0, 0xFF804020u, 0xFF000000u, 0xFF00FF00u}));

  const PreviewPixels added = PreviewFromPicture(picture, 2, 2, Typed("GFX/a.png", "5x2"));
  ASSERT_EQ(added.argb.size(), 4u);
  EXPECT_EQ(added.argb[0], 0u);
  EXPECT_EQ(added.argb[2] >> 24, 0u);  // black adds nothing
  EXPECT_EQ(added.argb[3], 0xFF00FF00u);
  const uint32_t p = added.argb[1];
  const auto overBlack = [p](int shift) { return ((p >> 24) * (p >> shift & 0xFF) + 127) / 255; };
  EXPECT_EQ(p >> 24, 0x80u);
  EXPECT_NEAR(overBlack(16), 0x80, 1);
  EXPECT_NEAR(overBlack(8), 0x40, 1);
  EXPECT_NEAR(overBlack(0), 0x20, 1);

  const PreviewPixels half = PreviewFromPicture(picture, 2, 2, Typed("GFX/a.png", "5x2", "128"));
  EXPECT_EQ(half.argb[3] >> 24, 128u);
}

}  // namespace

namespace {

// Class values nested far deeper than any map needs stop the reader, not the program.
TEST(TiledDescriptor, ClassValuesNestedFarDownAreReadSafely) {
  std::string nested;
  for (int k = 0; k < 200000; ++k) nested += R"(<properties><property name="p" type="class">)";
  for (int k = 0; k < 200000; ++k) nested += "</property></properties>";
  const std::string tmx = R"(<map width="1" height="1" tilewidth="16" tileheight="16">)" + nested +
                          "</map>";
  TiledMap map;
  std::string error;
  EXPECT_TRUE(ReadTiledMap(tmx, "", nullptr, map, error)) << error;
  ASSERT_EQ(map.properties.size(), 1u);
}

// Every named role, weapon, movement mode and contact outcome shows in Tiled as its number and
// name, and the name read back from a map is that number again: two values sharing a number, or a
// name Tiled's choice does not hold, would write another value into the descriptor.
TEST(TiledDescriptor, EveryNamedValueShowsByNameAndReadsBackAsItsNumber) {
  const struct {
    const char* key;
    std::span<const NamedValue> values;
  } lists[] = {{"worldFTileID", BehaviourValues()},
               {"useWeapon", WeaponValues()},
               {"worldFTilePlayerMOVE", MovementModeValues()},
               {"worldFTileCollisionDestroy", CollisionOutcomeValues()}};
  const nlohmann::json project = nlohmann::json::parse(TiledProjectText());
  for (const auto& list : lists) {
    std::set<int> numbers;
    for (const NamedValue& named : list.values) {
      EXPECT_TRUE(numbers.insert(named.value).second) << list.key << " " << named.value;
      const std::string text = std::to_string(named.value);
      const std::map<std::string, TiledProperty> shown = Members(
          DescriptorProperty({{list.key, text}}));
      const TiledProperty fallback{.name = list.key, .type = "string", .value = ""};
      const TiledProperty& member = shown.contains(list.key) ? shown.at(list.key)
                                                             : fallback;  // 0 is the default
      if (named.value != 0) {
        EXPECT_EQ(member.value, text + ": " + named.name) << list.key;
        bool offered = false;
        for (const auto& type : project["propertyTypes"])
          if (type["name"] == member.propertyType)
            for (const auto& v : type["values"]) offered = offered || v == member.value;
        EXPECT_TRUE(offered) << member.value;
      }
      std::string why;
      TiledProperty back = member;
      back.value = text + ": " + named.name;
      EXPECT_EQ(DescriptorTextOf(back, why).value_or("?"), text) << list.key << " " << why;
    }
  }
}

}  // namespace
