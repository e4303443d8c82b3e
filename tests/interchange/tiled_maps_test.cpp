// Tiled maps to world records and back, on values: the two formats, the object order, type
// matching and everything a map holds that a world cannot.
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "interchange/tiled_conversion.h"
#include "interchange/tiled_formats.h"
#include "interchange/world_changes.h"

namespace {

// Types 0 to 3; 1 and 2 share a picture (as SKY and SKYSTRETCH do); 3 has none.
std::vector<CatalogueType> Catalogue() {
  // The index in this list is the type number. SKY and SKYSTRETCH share one picture, so a tile
  // showing it resolves to SKY unless it names its type. Windows paths and the mixed-case Star.PNG
  // test matching on the file name alone, ignoring case. POINTER has no picture, so no tile can
  // reach it by picture.
  return {{"SKY", "C:\\GAME\\GFX\\sky.png", 64, 32, {{"worldFTileID", "0"}}},
          {"SKYSTRETCH", "C:\\GAME\\GFX\\sky.png", 64, 32, {}},
          {"STAR", "C:\\GAME\\GFX\\Star.PNG", 6, 6, {}},
          {"POINTER", "", 0, 0, {}}};
}

// Contents of the files the maps may name, keyed by the path after joining with the map's folder.
// The map is static, so a file added in one test stays for later ones.
std::map<std::string, std::string>& Files() {
  static std::map<std::string, std::string> files;
  return files;
}

// Read callback for ReadTiledMap over the in-memory files. A missing path fails with "no such
// file", which the error tests expect to see quoted.
bool ReadFromFiles(const std::string& path, std::string& text, std::string& why) {
  auto found = Files().find(path);
  if (found == Files().end()) {
    why = "no such file";
    return false;
  }
  text = found->second;
  return true;
}

// Reading must succeed here, and the read error is shown otherwise. tableSize defaults to SIZE_MAX
// so that only the test that passes a size meets an object-table bound.
WorldFromMap Import(const std::string& text, size_t tableSize = SIZE_MAX) {
  TiledMap map;
  std::string error;
  EXPECT_TRUE(ReadTiledMap(text, "maps", ReadFromFiles, map, error)) << error;
  return WorldFromTiledMap(map, Catalogue(), tableSize);
}

// Gids 1, 2 and 3 are tiles 0, 1 and 2. Tiles 0 and 1 both show sky.png and only tile 1 names a
// type, so gid 1 must fall back to matching by picture.
const char* kTileset =
    R"(<tileset firstgid="1" name="orbix" tilewidth="64" tileheight="32" tilecount="3" columns="0">
  <tile id="0"><image width="64" height="32" source="../GFX/sky.png"/></tile>
  <tile id="1"><properties><property name="type" value="SKYSTRETCH"/></properties>
   <image width="64" height="32" source="../GFX/sky.png"/></tile>
  <tile id="2"><image width="6" height="6" source="../GFX/star.png"/></tile>
 </tileset>)";

// 80 × 50 tiles of 16 pixels is 1280 × 800, the design size the export tests pass. So a map
// exported from those sizes has the same frame.
std::string Tmx(const std::string& layers, const std::string& tileset = kTileset) {
  return R"(<?xml version="1.0" encoding="UTF-8"?><map version="1.8" width="80" height="50" tilewidth="16" tileheight="16">)" +
         tileset + layers + "</map>";
}

TEST(TiledImport, TypesByTypePropertyElseByPictureFileName) {
  // Gid 1 has no type property and resolves by sky.png to the first type with that picture, SKY
  // (0). Gid 2 names SKYSTRETCH. Gid 3's star.png matches Star.PNG despite case and folder.
  WorldFromMap world = Import(Tmx(R"(<objectgroup name="layer 0">
    <object id="1" gid="1" x="0" y="32" width="64" height="32"/>
    <object id="2" gid="2" x="0" y="32" width="64" height="32"/>
    <object id="3" gid="3" x="10" y="26" width="6" height="6"/></objectgroup>)"));
  ASSERT_EQ(world.records.size(), 3u);
  EXPECT_EQ(world.records[0].type, 0);  // sky.png: the first type that has it
  EXPECT_EQ(world.records[1].type, 1);  // named by its type property
  EXPECT_EQ(world.records[2].type, 2);  // star.png against Star.PNG
  EXPECT_TRUE(world.notes.empty());
}

TEST(TiledImport, PlacesByTheBottomLeftCornerAndRounds) {
  // Tiled's y is an object's bottom edge; the world's is its top. For the first object the top is
  // 400.6 − 10.5 = 390.1, giving 390, and x −16.4 gives −16. The layer number 7 comes from the
  // name "layer 7".
  WorldFromMap world = Import(Tmx(R"(<objectgroup name="layer 7">
    <object id="1" gid="3" x="-16.4" y="400.6" width="6" height="10.5"/>
    <object id="2" gid="3" x="100000000" y="-99999994" width="6" height="6"/></objectgroup>)"));
  ASSERT_EQ(world.records.size(), 2u);
  EXPECT_EQ(world.records[0], (WorldRecord{2, -16, 390, 6, 10, 7}));
  EXPECT_EQ(world.records[1], (WorldRecord{2, 100000000, -100000000, 6, 6, 7}));
}

// The objects of a map in layer order, as (layer, id) pairs; each placed at x = id.
std::string Layers(const std::vector<std::vector<int>>& layers) {
  // A positive id is written as that id. A zero or negative one is written with no id and x = −id,
  // so the import's x still tells which object it was. Every object is gid 3 (STAR) at bottom 6
  // with height 6, so its world y is 0.
  std::string text;
  for (size_t layer = 0; layer < layers.size(); ++layer) {
    text += "<objectgroup name=\"layer " + std::to_string(layer) + "\">";
    for (int id : layers[layer]) {
      const std::string n = std::to_string(id);
      text += "<object " + (id > 0 ? "id=\"" + n + "\" " : std::string()) + "gid=\"3\" x=\"" +
              std::to_string(id > 0 ? id : -id) + "\" y=\"6\" width=\"6\" height=\"6\"/>";
    }
    text += "</objectgroup>";
  }
  return text;
}

// Exported, layer 0 holds places 1, 3, 5 and layer 1 places 2, 4, 6. Whatever Tiled does to
// some objects, the others keep their order in the world.
TEST(TiledImport, TiledsEditsMoveOnlyTheObjectsTheyTouch) {
  // With ids, objects interleave by id and new ones follow the object they sit after in their
  // layer. A raised or lowered object moves ahead of its layer's neighbours only. Without ids, map
  // order is kept as it stands: −9, −1, −5 gives 9, 1, 5.
  const struct {
    const char* edit;
    std::vector<std::vector<int>> layers;
    std::vector<int> world;  // the ids in the world's order
  } cases[] = {
      {"as exported", {{1, 3, 5}, {2, 4, 6}}, {1, 2, 3, 4, 5, 6}},
      {"3 duplicated (the copy right after it)", {{1, 3, 7, 5}, {2, 4, 6}}, {1, 2, 3, 7, 4, 5, 6}},
      {"1 duplicated twice", {{1, 8, 7, 3, 5}, {2, 4, 6}}, {1, 8, 7, 2, 3, 4, 5, 6}},
      {"pasted at the end of layer 1", {{1, 3, 5}, {2, 4, 6, 7}}, {1, 2, 3, 4, 5, 6, 7}},
      {"a tile dragged onto layer 0", {{1, 3, 5, 7}, {2, 4, 6}}, {1, 2, 3, 4, 5, 6, 7}},
      {"5 lowered below 3", {{1, 5, 3}, {2, 4, 6}}, {1, 5, 2, 3, 4, 6}},
      {"1 raised above 3", {{3, 1, 5}, {2, 4, 6}}, {3, 1, 2, 4, 5, 6}},
      {"6 moved to layer 0 (at its end)", {{1, 3, 5, 6}, {2, 4}}, {1, 2, 3, 4, 5, 6}},
      {"3 deleted", {{1, 5}, {2, 4, 6}}, {1, 2, 4, 5, 6}},
      {"a map without ids keeps its own order", {{-9, -1}, {-5}}, {9, 1, 5}},
  };
  for (const auto& c : cases) {
    WorldFromMap world = Import(Tmx(Layers(c.layers)));
    std::vector<int> order;
    // x equals the id that Layers wrote, so x gives the object back.
    for (const WorldRecord& r : world.records) order.push_back(r.x);
    EXPECT_EQ(order, c.world) << c.edit;
  }
}

TEST(TiledImport, WhatAWorldCannotHoldIsReportedOneLineEach) {
  // 2147483651 is 2³¹ + 3, gid 3 with Tiled's horizontal-flip bit. That object and the rotated one
  // are still imported with the flip or turn dropped, which is why two records come through while
  // every other object here is skipped.
  WorldFromMap world = Import(Tmx(R"(
    <layer id="5" name="ground" width="2" height="2"><data encoding="csv">0,0,0,0</data></layer>
    <imagelayer id="6" name="backdrop"/>
    <objectgroup id="7" name="layer 0">
     <object id="1" gid="2147483651" x="0" y="6" width="6" height="6"/>
     <object id="2" gid="3" x="0" y="6" width="6" height="6" rotation="45"/>
     <object id="3" x="0" y="0"><text>hello</text></object>
     <object id="4" x="0" y="0" width="5" height="5"><ellipse/></object>
     <object id="5" x="0" y="0" width="5" height="5"/>
     <object id="6" gid="77" x="0" y="0" width="5" height="5"/></objectgroup>
    <objectgroup id="8" name="foreground"><object id="7" gid="3" x="0" y="6"/></objectgroup>
    <objectgroup id="9" name="layer 65"><object id="8" gid="3" x="0" y="6"/>
     <object id="9" gid="3" x="0" y="6"/></objectgroup>)"));
  EXPECT_EQ(world.records.size(), 2u);  // the flipped and the turned object, as they are
  // Expected notes, one each, in map order. Layers that are not object layers are skipped whole.
  // Objects without a gid are named by their shape. A layer whose name is not "layer 0" to "layer
  // 64" has its objects counted, in singular or plural, instead of listed.
  const std::vector<std::string> expected = {
      "layer 5 ('ground'): a tilelayer, not an object layer: skipped",
      "layer 6 ('backdrop'): a imagelayer, not an object layer: skipped",
      "object 1: flipped; flips are not kept",
      "object 2: turned; turns are not kept",
      "object 3: a text object, not a tile: skipped",
      "object 4: a ellipse object, not a tile: skipped",
      "object 5: a rectangle, not a tile: skipped",
      "object 6: gid 77 is no tile of the map's tilesets: skipped",
      "layer 8 ('foreground'): not named 'layer N' (N from 0 to 64): its 1 object is skipped",
      "layer 9 ('layer 65'): not named 'layer N' (N from 0 to 64): its 2 objects are skipped"};
  EXPECT_EQ(world.notes, expected);
}

TEST(TiledImport, TilesMatchingNoTypeAreSkipped) {
  // The tileset here has no picture the catalogue knows. tree.png matches nothing, and "POINTERS"
  // is no type name, so it does not fall back to POINTER. The type "2", a number, resolves to type
  // 2. Only the first two objects are skipped, each with a note.
  WorldFromMap world = Import(
      Tmx(R"(<objectgroup name="layer 0">
    <object id="1" gid="1" x="0" y="6" width="6" height="6"/>
    <object id="2" gid="2" x="0" y="6" width="6" height="6"/>
    <object id="3" gid="3" x="0" y="6" width="6" height="6"/></objectgroup>)",
          R"(<tileset firstgid="1" name="other"><tile id="0"><image source="tree.png"/></tile>
         <tile id="1"><properties><property name="type" value="POINTERS"/></properties></tile>
         <tile id="2"><properties><property name="type" value="2"/></properties></tile></tileset>)"));
  ASSERT_EQ(world.records.size(), 1u);
  EXPECT_EQ(world.records[0].type, 2);
  ASSERT_EQ(world.notes.size(), 2u);
  EXPECT_EQ(world.notes[0],
            "object 1: tile 0 of tileset 'other' ('tree.png') matches no tile type: skipped");
  // tileObjects counts every tile object met, the two skipped ones included.
  EXPECT_EQ(world.tileObjects, 3);
}

TEST(TiledImport, JsonAndTmxWithExternalTilesetsReadAlike) {
  Files()["maps/tiles/set.tsx"] = std::string(R"(<?xml version="1.0"?>)") + kTileset;
  Files()["maps/set.json"] = R"({"type":"tileset","name":"orbix","tiles":[
      {"id":0,"image":"../GFX/sky.png"},
      {"id":1,"image":"../GFX/sky.png","properties":[{"name":"type","type":"string","value":"SKYSTRETCH"}]},
      {"id":2,"image":"../GFX/star.png"}]})";
  // TMX map: the external tileset's first gid is 10, so gid 12 is tile 2 (STAR), while gid 2 is
  // below every tileset and becomes a note. Layer "layer 2" sits inside a group and still gives
  // layer 2.
  const std::string tmx = Tmx(R"(<group name="g"><objectgroup name="layer 2">
      <object id="1" gid="12" x="5" y="10" width="6" height="6"/>
      <object id="2" gid="2" x="0" y="32" width="64" height="32"/></objectgroup></group>)",
                              R"(<tileset firstgid="10" source="tiles/set.tsx"/>)");
  // JSON map: first gid 1, so gid 3 is tile 2. Gid 11 lies past the tileset's three tiles, so both
  // maps give one STAR at y = 10 − 6 = 4 and one note.
  const std::string json = R"({"type":"map","width":80,"height":50,"tilewidth":16,"tileheight":16,
    "tilesets":[{"firstgid":1,"source":"set.json"}],
    "layers":[{"type":"group","name":"g","layers":[{"type":"objectgroup","name":"layer 2","objects":[
      {"id":1,"gid":3,"x":5,"y":10,"width":6,"height":6},
      {"id":2,"gid":11,"x":0,"y":32,"width":64,"height":32}]}]}]})";
  WorldFromMap fromTmx = Import(tmx);
  WorldFromMap fromJson = Import(json);
  const std::vector<WorldRecord> expected = {{2, 5, 4, 6, 6, 2}};
  EXPECT_EQ(fromTmx.records, expected);
  ASSERT_EQ(fromTmx.notes.size(), 1u);  // gid 2 lies below the tileset's first gid
  EXPECT_EQ(fromJson.records, expected);
  EXPECT_EQ(fromJson.notes.size(), 1u);  // gid 11 lies beyond the tileset's tiles
}

TEST(TiledImport, UnreadableMapsAndTilesetsSayWhy) {
  const struct {
    std::string text;
    const char* says;
  } cases[] = {
      {"", "neither a TMX nor a JSON map"},
      {"<map><objectgroup>", "not a TMX map"},
      {"<tileset/>", "no <map> element"},
      {"{\"type\":\"map\",", "not a Tiled JSON map"},
      {"{\"type\":\"tileset\"}", "its \"type\" is not \"map\""},
      {"[1,2]", "neither a TMX nor a JSON map"},
      {Tmx("", R"(<tileset firstgid="1" source="nowhere.tsx"/>)"),
       "tileset 'nowhere.tsx' cannot be read: no such file"},
      // Deeper than anything is read: refused before the JSON library parses (or prints) it.
      {R"({"type":"map","layers":[{"type":"objectgroup","properties":[{"name":"p","value":)" +
           std::string(100000, '[') + std::string(100000, ']') + "}]}]}",
       "nested more than 512 deep"},
      {R"({"type":"map","tilesets":[{"firstgid":1,"source":"deep.json"}]})",
       "tileset 'deep.json': nested more than 512 deep"},
  };
  // Six hundred unclosed braces: the external tileset's error must carry its name ahead of the
  // depth message.
  Files()["maps/deep.json"] = std::string(600, '{');
  for (const auto& c : cases) {
    TiledMap map;
    std::string error;
    EXPECT_FALSE(ReadTiledMap(c.text, "maps", ReadFromFiles, map, error)) << c.text.substr(0, 80);
    EXPECT_NE(error.find(c.says), std::string::npos) << c.text << ": " << error;
  }
}

// Without Tiled in between: what the export writes, the import reads back as it was.
TEST(TiledExport, ReadsBackAsTheSameRecords) {
  // These records test the edges of what a world holds. Two have sizes of 0 or a negative width.
  // The last uses layer 64, the highest a layer name may carry.
  const std::vector<WorldRecord> records = {
      {2, 10, 20, 6, 6, 3}, {0, -16, 400, 64, 11, 0}, {1, 0, 0, 0, 0, 3}, {2, 5, -7, -3, 9, 64}};
  // Exported at 1280 × 800 into 16-pixel tiles, the map should say 80 × 50.
  const TiledMap map = MapFromWorld(records, Catalogue(), 1280, 800, "maps");
  const std::string tmx = WriteTmxMap(map);
  // STAR at world top 20 with height 6 is written at Tiled's bottom, 26. Objects are named by
  // their type.
  EXPECT_NE(tmx.find(R"(<object id="1" name="STAR" gid="3" x="10" y="26" width="6" height="6" />)"),
            std::string::npos)
      << tmx;
  EXPECT_NE(tmx.find(R"(<property name="type" value="SKYSTRETCH" />)"), std::string::npos);
  EXPECT_NE(tmx.find(R"(width="80" height="50")"), std::string::npos);
  EXPECT_EQ(tmx.find("POINTER"), std::string::npos);  // no picture, no tile
  WorldFromMap world = Import(tmx);
  EXPECT_EQ(world.records, records);
  EXPECT_TRUE(world.notes.empty());
}

// Tiled gives a tile object of size 0 its picture's size; the export keeps the 0 in a
// property, which counts until the object is resized in Tiled.
TEST(TiledExport, SizesOfZeroSurviveTiledsPictureSize) {
  // Objects of size 0 are written with their picture's size, 6 × 6, so they show in Tiled. Reading
  // the map back restores 0 for each side still showing that size.
  const TiledMap map = MapFromWorld({{2, 10, 20, 0, 0, 0}, {2, 30, 40, 0, 5, 0}}, Catalogue(), 1280,
                                    800, "maps");
  std::string tmx = WriteTmxMap(map);
  EXPECT_NE(tmx.find(R"(x="10" y="26" width="6" height="6")"), std::string::npos) << tmx;
  EXPECT_EQ(Import(tmx).records,
            (std::vector<WorldRecord>{{2, 10, 20, 0, 0, 0}, {2, 30, 40, 0, 5, 0}}));
  // Resized in Tiled: the new size counts.
  const std::string shown = R"(x="10" y="26" width="6")";
  // Only the width is changed. The new width 8 is taken, while the untouched height keeps its
  // stored 0 and the world y stays 20.
  tmx.replace(tmx.find(shown), shown.size(), R"(x="10" y="26" width="8")");
  EXPECT_EQ(Import(tmx).records[0], (WorldRecord{2, 10, 20, 8, 0, 0}));
}

TEST(TiledExport, TheMapCoversObjectsBeyondTheDesignSize) {
  // The map covers the object's right edge: 3000 + 6 = 3006 pixels, rounded up to whole 16-pixel
  // tiles, is (3006 + 15) / 16 = 188. The height stays at the design size, 800 / 16 = 50.
  const TiledMap map = MapFromWorld({{2, 3000, 10, 6, 6, 0}}, Catalogue(), 1280, 800, "maps");
  EXPECT_EQ(map.width, (3006 + 15) / 16);
  EXPECT_EQ(map.height, 50);
}

}  // namespace

namespace {

// Hand-written JSON may hold numbers no field can take: they read as absent.
TEST(TiledImport, JsonNumbersBeyondTheirFieldsReadAsAbsent) {
  // Out-of-range numbers are read as absent. First gid 1e300 leaves the second tileset out. Object
  // id 1e300 becomes 0, and gid 3.0e20 leaves no gid, so that object is a rectangle, named as
  // object 0.
  WorldFromMap world = Import(R"({"type":"map","tilesets":[
    {"firstgid":1,"tiles":[{"id":2,"image":"star.png"}]},{"firstgid":1e300,"tiles":[]}],
    "layers":[{"type":"objectgroup","name":"layer 1","id":-1e30,"objects":[
      {"id":1e300,"gid":3.0e20,"x":0,"y":0},
      {"id":2,"gid":3.5,"x":10,"y":-10,"width":6,"height":-6}]}]})");
  ASSERT_EQ(world.records.size(), 1u);
  // The second object still comes in as a STAR. Its top is −10 − (−6) = −4 and its negative height
  // is kept.
  EXPECT_EQ(world.records[0], (WorldRecord{2, 10, -4, 6, -6, 1}));
  EXPECT_EQ(world.notes, std::vector<std::string>{"object 0: a rectangle, not a tile: skipped"});
}

}  // namespace

namespace {

// What Tiled shows but a world cannot hold is named, one line each; the objects still come.
TEST(TiledImport, LooksAndPropertiesTheWorldCannotHoldAreNamed) {
  // Seventy nested groups with ids 100 to 169 follow the "back" group. The first one deeper than
  // 64 (id 164) stops the reading, so layer 9 inside it and object 50 never arrive.
  std::string groups;
  for (int k = 0; k < 70; ++k)
    groups += "<group id=\"" + std::to_string(100 + k) + "\" name=\"g\">";
  groups += R"(<objectgroup name="layer 9"><object id="50" gid="3" x="0" y="6"/></objectgroup>)";
  for (int k = 0; k < 70; ++k) groups += "</group>";
  const std::string tileset =
      R"(<tileset firstgid="1" name="orbix"><tile id="0"><properties>
           <property name="type" value="SKY"/><property name="worldFTileID" value="7"/>
           <property name="worldFTileSPEED" value="2"/></properties>
           <image width="64" height="32" source="sky.png"/></tile>
         <tile id="2"><image width="6" height="6" source="star.png"/></tile></tileset>)";
  WorldFromMap world = Import(Tmx(R"(
    <group id="1" name="back" offsetx="4" visible="0">
     <objectgroup id="2" name="layer 0" parallaxx="0.5" opacity="0.25" tintcolor="#ff0000">
      <object id="1" gid="3" x="0" y="6" width="6" height="6" visible="0">
       <properties><property name="speed" type="int" value="3"/></properties></object>
      <object id="2" gid="3" x="nan" y="6" width="6" height="6"/>
      <object id="3" gid="3" x="0" y="inf" width="6" height="6"/>
      <object id="4" gid="3" x="1e308" y="6" width="6" height="6"/>
      <object id="5" gid="3" x="0" y="6" width="-1e9" height="6"/></objectgroup></group>)" +
                                      groups,
                                  tileset));
  // These are tileset properties that differ from, or are missing in, the type's descriptor. The
  // type property matching SKY is not noted. Objects whose position or size is not finite, or
  // falls outside −1e8 to 1e8, are skipped. Hidden layers and objects, offsets, parallax, opacity
  // and tint are dropped but their objects are kept.
  const std::vector<std::string> expected = {
      "tileset 'orbix', tile 0 (SKY): property 'worldFTileID' is '7', the descriptor's is '0': "
      "not kept (the type's descriptor file counts)",
      "tileset 'orbix', tile 0 (SKY): property 'worldFTileSPEED' is '2', the descriptor has none: "
      "not kept (the type's descriptor file counts)",
      "group layer 1 ('back'): offset (4, 0) is not kept",
      "group layer 1 ('back'): hidden; hidden is not kept: its objects come in shown",
      "layer 2 ('layer 0'): parallax factor (0.5, 1) is not kept",
      "layer 2 ('layer 0'): opacity 0.25 is not kept",
      "layer 2 ('layer 0'): tint #ff0000 is not kept",
      "object 1: hidden; hidden is not kept: it comes in shown",
      "object 1: property 'speed' is not kept",
      "object 2: x nan is no number a world holds (from -1e+08 to 1e+08): skipped",
      "object 3: y inf is no number a world holds (from -1e+08 to 1e+08): skipped",
      "object 4: x 1e+308 is no number a world holds (from -1e+08 to 1e+08): skipped",
      "object 5: width -1e+09 is no number a world holds (from -1e+08 to 1e+08): skipped",
      "group layer 164 ('g'): nested deeper than 64 groups: its layers are not read"};
  EXPECT_EQ(world.notes, expected);
  // Only object 1 remains. Objects 2 to 5 are out of range and object 50 is inside the group that
  // is too deep.
  EXPECT_EQ(world.records, (std::vector<WorldRecord>{{2, 0, 0, 6, 6, 0}}));
}

TEST(TiledImport, ObjectsBeyondTheTableAreNamedNotWritten) {
  // With a table of 3, the first three objects are written. The other two are named as one range
  // with their count, instead of one note each.
  WorldFromMap world = Import(Tmx(Layers({{1, 2, 3, 4, 5}})), 3);
  EXPECT_EQ(world.records.size(), 3u);
  EXPECT_EQ(world.records.back().x, 3);
  EXPECT_EQ(world.notes,
            std::vector<std::string>{
                "objects 4 to 5 (2) lie beyond the data set's object table of 3: skipped"});
}

// Templates are found against the map's folder, their tilesets against the template's own;
// an instance takes the template's values, and its own over them, as Tiled does.
TEST(TiledImport, TemplateInstancesComeInAsTiledShowsThem) {
  // The templates live under maps/parts. Their tileset path "../tiles/set.tsx" resolves against
  // the template's folder to the same file the map names from its own folder.
  Files()["maps/tiles/set.tsx"] = std::string(R"(<?xml version="1.0"?>)") + kTileset;
  Files()["maps/parts/star.tx"] = R"(<?xml version="1.0" encoding="UTF-8"?>
    <template><tileset firstgid="1" source="../tiles/set.tsx"/>
     <object gid="3" width="6" height="6"/></template>)";
  Files()["maps/parts/sky.tj"] =
      R"({"type":"template","tileset":{"firstgid":1,"source":"../tiles/set.tsx"},
     "object":{"gid":1,"width":64,"height":32,"properties":[{"name":"worldWidth","type":"int","value":0}]}})";
  // The map's own tileset numbers tiles from 101: an overriding gid counts in it.
  const std::string tileset = R"(<tileset firstgid="101" source="tiles/set.tsx"/>)";
  // Expected results object by object. Object 1 takes gid 3 and 6 × 6 from the template. Object
  // 2's own gid 102 counts in the map's tileset starting at 101, giving tile 1, SKYSTRETCH. Object
  // 3's own 12 × 8 wins, so its top is 32. Object 4's template sets worldWidth 0, and its top is
  // 32 − 32 = 0. Object 6 gives only a width, which is not taken.
  WorldFromMap world = Import(Tmx(R"(<objectgroup name="layer 1">
    <object id="1" template="parts/star.tx" x="10" y="40"/>
    <object id="2" template="parts/star.tx" gid="102" x="10" y="40"/>
    <object id="3" template="parts/star.tx" x="10" y="40" width="12" height="8"/>
    <object id="4" template="parts/sky.tj" x="0" y="32"/>
    <object id="6" template="parts/star.tx" x="10" y="40" width="12"/>
    <object id="5" template="parts/gone.tx" x="0" y="32"/></objectgroup>)",
                                  tileset));
  const std::vector<WorldRecord> expected = {
      {2, 10, 34, 6, 6, 1},
      {1, 10, 34, 6, 6, 1},
      {2, 10, 32, 12, 8, 1},
      {0, 0, 0, 0, 32, 1},
      {2, 10, 34, 6, 6, 1}};  // one side alone is no size of its own
  EXPECT_EQ(world.records, expected);
  // Only the missing template is noted. The JSON map below leaves that object out, so it expects
  // no notes.
  EXPECT_EQ(world.notes,
            std::vector<std::string>{
                "object 5: template 'parts/gone.tx': cannot be read: no such file: skipped"});
  // The same from a JSON map.
  WorldFromMap fromJson = Import(
      R"({"type":"map","tilesets":[{"firstgid":101,"source":"tiles/set.tsx"}],
    "layers":[{"type":"objectgroup","name":"layer 1","objects":[
      {"id":1,"template":"parts/star.tx","x":10,"y":40},
      {"id":2,"template":"parts/star.tx","gid":102,"x":10,"y":40},
      {"id":3,"template":"parts/star.tx","x":10,"y":40,"width":12,"height":8},
      {"id":4,"template":"parts/sky.tj","x":0,"y":32},
      {"id":6,"template":"parts/star.tx","x":10,"y":40,"width":12}]}]})");
  EXPECT_EQ(fromJson.records, expected);
  EXPECT_TRUE(fromJson.notes.empty());
}

TEST(TiledImport, DryRunCountsChangesPerLayer) {
  const std::vector<WorldRecord> before = {
      {2, 0, 0, 6, 6, 0}, {2, 5, 5, 6, 6, 1}, {2, 9, 9, 6, 6, 1}, {2, 1, 1, 6, 6, 0}};
  // 1 as it was, 2 moved, 3 gone, 4 resized and moved to layer 1, 9 added (an id beyond the
  // world), and 2 again (a copy with the same id counts as added).
  const std::vector<WorldRecord> after = {{2, 0, 0, 6, 6, 0},
                                          {2, 6, 5, 6, 6, 1},
                                          {2, 1, 1, 8, 6, 1},
                                          {2, 3, 3, 6, 6, 0},
                                          {2, 6, 5, 6, 6, 1}};
  // Records are matched by id. Id 9 lies beyond the four records, so it is added to layer 0. The
  // second id 2 is a copy and counts as added in layer 1. Id 4 moved layers and was resized,
  // counted as one change in layer 1 and not as a removal from layer 0. Id 3 is removed from layer
  // 1.
  EXPECT_EQ(DescribeChanges(before, after, {1, 2, 4, 9, 2}, "L.dll"),
            "L.dll would hold 5 objects (it holds 4):\n"
            "  layer 0: 1 added, 0 removed, 0 moved, 0 changed, 1 as they were\n"
            "  layer 1: 1 added, 1 removed, 1 moved, 1 changed, 0 as they were\n");
}

}  // namespace

namespace {

// Groups nested far past what is read: the reader stops at its limit without going down.
TEST(TiledImport, GroupsNestedFarPastTheLimitStopTheReaderNotTheProgram) {
  // One hundred thousand nested groups. If the reader went down once per level it could exhaust
  // the stack, so success here shows it stops at its limit.
  std::string tmx = "<map>";
  for (int k = 0; k < 100000; ++k) tmx += "<group>";
  tmx += R"(<objectgroup name="layer 0"><object id="1" gid="3" x="0" y="6"/></objectgroup>)";
  for (int k = 0; k < 100000; ++k) tmx += "</group>";
  tmx += "</map>";
  TiledMap map;
  std::string error;
  ASSERT_TRUE(ReadTiledMap(tmx, "maps", ReadFromFiles, map, error)) << error;
  // Layers are kept down to kDeepestGroup plus one. The last one is flagged too deep, and the
  // object layer at the bottom is never reached.
  EXPECT_EQ(map.layers.size(), static_cast<size_t>(kDeepestGroup) + 1);
  EXPECT_TRUE(map.layers.back().tooDeep);
}

}  // namespace
