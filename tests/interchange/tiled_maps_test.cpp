// Tiled maps to world records and back, on values: the two formats, the object order, type
// matching and everything a map holds that a world cannot.
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "interchange/tiled_conversion.h"
#include "interchange/tiled_formats.h"

namespace {

// Types 0 to 3; 1 and 2 share a picture (as SKY and SKYSTRETCH do); 3 has none.
std::vector<CatalogueType> Catalogue() {
  return {{"SKY", "C:\\GAME\\GFX\\sky.png", 64, 32, {{"worldFTileID", "0"}}},
          {"SKYSTRETCH", "C:\\GAME\\GFX\\sky.png", 64, 32, {}},
          {"STAR", "C:\\GAME\\GFX\\Star.PNG", 6, 6, {}},
          {"POINTER", "", 0, 0, {}}};
}

std::map<std::string, std::string>& Files() {
  static std::map<std::string, std::string> files;
  return files;
}

bool ReadFromFiles(const std::string& path, std::string& text) {
  auto found = Files().find(path);
  if (found == Files().end()) return false;
  text = found->second;
  return true;
}

WorldFromMap Import(const std::string& text, std::string folder = "maps") {
  TiledMap map;
  std::string error;
  EXPECT_TRUE(ReadTiledMap(text, folder, ReadFromFiles, map, error)) << error;
  return WorldFromTiledMap(map, Catalogue());
}

const char* kTileset =
    R"(<tileset firstgid="1" name="orbix" tilewidth="64" tileheight="32" tilecount="3" columns="0">
  <tile id="0"><image width="64" height="32" source="../GFX/sky.png"/></tile>
  <tile id="1"><properties><property name="type" value="SKYSTRETCH"/></properties>
   <image width="64" height="32" source="../GFX/sky.png"/></tile>
  <tile id="2"><image width="6" height="6" source="../GFX/star.png"/></tile>
 </tileset>)";

std::string Tmx(const std::string& layers, const std::string& tileset = kTileset) {
  return R"(<?xml version="1.0" encoding="UTF-8"?><map version="1.8" width="80" height="50" tilewidth="16" tileheight="16">)" +
         tileset + layers + "</map>";
}

TEST(TiledImport, TypesByTypePropertyElseByPictureFileName) {
  WorldFromMap world = Import(Tmx(R"(<objectgroup name="layer 0">
    <object id="1" gid="1" x="0" y="32" width="64" height="32"/>
    <object id="2" gid="2" x="0" y="32" width="64" height="32"/>
    <object id="3" gid="3" x="10" y="26" width="6" height="6"/></objectgroup>)"));
  ASSERT_EQ(world.records.size(), 3u);
  EXPECT_EQ(world.records[0].type, 0);   // sky.png: the first type that has it
  EXPECT_EQ(world.records[1].type, 1);   // named by its type property
  EXPECT_EQ(world.records[2].type, 2);   // star.png against Star.PNG
  EXPECT_TRUE(world.notes.empty());
}

TEST(TiledImport, PlacesByTheBottomLeftCornerAndRounds) {
  WorldFromMap world = Import(Tmx(R"(<objectgroup name="layer 7">
    <object id="1" gid="3" x="-16.4" y="400.6" width="6" height="10.5"/>
    <object id="2" gid="3" x="1e300" y="-1e300" width="nan" height="6"/></objectgroup>)"));
  ASSERT_EQ(world.records.size(), 2u);
  EXPECT_EQ(world.records[0], (WorldRecord{2, -16, 390, 6, 10, 7}));
  EXPECT_EQ(world.records[1].x, 100000000);
  EXPECT_EQ(world.records[1].width, 0);
}

// Ids give the order across layers; within a layer the map's own order (Tiled's raise and
// lower) decides; objects added in Tiled (higher ids) come last.
TEST(TiledImport, ObjectOrderFromIdsAndEachLayersOwnOrder) {
  WorldFromMap world = Import(Tmx(R"(
    <objectgroup name="layer 0">
     <object id="4" gid="3" x="4" y="6" width="6" height="6"/>
     <object id="1" gid="3" x="1" y="6" width="6" height="6"/>
     <object id="9" gid="3" x="9" y="6" width="6" height="6"/></objectgroup>
    <objectgroup name="layer 1">
     <object id="2" gid="3" x="2" y="6" width="6" height="6"/>
     <object id="3" gid="3" x="3" y="6" width="6" height="6"/></objectgroup>)"));
  std::vector<int> xs;
  for (const WorldRecord& r : world.records) xs.push_back(r.x);
  // Layer 0 holds places 1, 4 and 9 in its order 4, 1, 9.
  EXPECT_EQ(xs, (std::vector<int>{4, 2, 3, 1, 9}));
}

TEST(TiledImport, WhatAWorldCannotHoldIsReportedOneLineEach) {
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
    <objectgroup id="9" name="layer 65"><object id="8" gid="3" x="0" y="6"/></objectgroup>)"));
  EXPECT_EQ(world.records.size(), 2u);   // the flipped and the turned object, as they are
  const std::vector<std::string> expected = {
      "layer 5 ('ground'): a tilelayer, not an object layer: skipped",
      "layer 6 ('backdrop'): a imagelayer, not an object layer: skipped",
      "object 1: flipped; flips are not kept",
      "object 2: turned; turns are not kept",
      "object 3: a text object, not a tile: skipped",
      "object 4: a ellipse object, not a tile: skipped",
      "object 5: a rectangle, not a tile: skipped",
      "object 6: gid 77 is no tile of the map's tilesets: skipped",
      "object 7: its layer 'foreground' is not named 'layer N' (N from 0 to 64): skipped",
      "object 8: its layer 'layer 65' is not named 'layer N' (N from 0 to 64): skipped"};
  EXPECT_EQ(world.notes, expected);
}

TEST(TiledImport, TilesMatchingNoTypeAreSkipped) {
  WorldFromMap world = Import(Tmx(R"(<objectgroup name="layer 0">
    <object id="1" gid="1" x="0" y="6" width="6" height="6"/>
    <object id="2" gid="2" x="0" y="6" width="6" height="6"/>
    <object id="3" gid="3" x="0" y="6" width="6" height="6"/></objectgroup>)",
      R"(<tileset firstgid="1" name="other"><tile id="0"><image source="tree.png"/></tile>
         <tile id="1"><properties><property name="type" value="POINTERS"/></properties></tile>
         <tile id="2"><properties><property name="type" value="2"/></properties></tile></tileset>)"));
  ASSERT_EQ(world.records.size(), 1u);
  EXPECT_EQ(world.records[0].type, 2);
  ASSERT_EQ(world.notes.size(), 2u);
  EXPECT_EQ(world.notes[0], "object 1: tile 0 of tileset 'other' ('tree.png') matches no tile type: skipped");
  EXPECT_EQ(world.tileObjects, 3);
}

TEST(TiledImport, JsonAndTmxWithExternalTilesetsReadAlike) {
  Files()["maps/tiles/set.tsx"] = std::string(R"(<?xml version="1.0"?>)") + kTileset;
  Files()["maps/set.json"] = R"({"type":"tileset","name":"orbix","tiles":[
      {"id":0,"image":"../GFX/sky.png"},
      {"id":1,"image":"../GFX/sky.png","properties":[{"name":"type","type":"string","value":"SKYSTRETCH"}]},
      {"id":2,"image":"../GFX/star.png"}]})";
  const std::string tmx = Tmx(R"(<group name="g"><objectgroup name="layer 2">
      <object id="1" gid="12" x="5" y="10" width="6" height="6"/>
      <object id="2" gid="2" x="0" y="32" width="64" height="32"/></objectgroup></group>)",
                              R"(<tileset firstgid="10" source="tiles/set.tsx"/>)");
  const std::string json = R"({"type":"map","width":80,"height":50,"tilewidth":16,"tileheight":16,
    "tilesets":[{"firstgid":1,"source":"set.json"}],
    "layers":[{"type":"group","name":"g","layers":[{"type":"objectgroup","name":"layer 2","objects":[
      {"id":1,"gid":3,"x":5,"y":10,"width":6,"height":6},
      {"id":2,"gid":11,"x":0,"y":32,"width":64,"height":32}]}]}]})";
  WorldFromMap fromTmx = Import(tmx);
  WorldFromMap fromJson = Import(json);
  const std::vector<WorldRecord> expected = {{2, 5, 4, 6, 6, 2}};
  EXPECT_EQ(fromTmx.records, expected);
  ASSERT_EQ(fromTmx.notes.size(), 1u);   // gid 2 lies below the tileset's first gid
  EXPECT_EQ(fromJson.records, expected);
  EXPECT_EQ(fromJson.notes.size(), 1u);   // gid 11 lies beyond the tileset's tiles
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
      {Tmx("", R"(<tileset firstgid="1" source="nowhere.tsx"/>)"), "tileset 'nowhere.tsx' cannot be read"},
  };
  for (const auto& c : cases) {
    TiledMap map;
    std::string error;
    EXPECT_FALSE(ReadTiledMap(c.text, "maps", ReadFromFiles, map, error)) << c.text;
    EXPECT_NE(error.find(c.says), std::string::npos) << c.text << ": " << error;
  }
}

// Without Tiled in between: what the export writes, the import reads back as it was.
TEST(TiledExport, ReadsBackAsTheSameRecords) {
  const std::vector<WorldRecord> records = {
      {2, 10, 20, 6, 6, 3}, {0, -16, 400, 64, 11, 0}, {1, 0, 0, 0, 0, 3}, {2, 5, -7, -3, 9, 64}};
  const TiledMap map = MapFromWorld(records, Catalogue(), 1280, 800, "maps");
  const std::string tmx = WriteTmxMap(map);
  EXPECT_NE(tmx.find(R"(<object id="1" gid="3" x="10" y="26" width="6" height="6" />)"),
            std::string::npos) << tmx;
  EXPECT_NE(tmx.find(R"(<property name="type" value="SKYSTRETCH" />)"), std::string::npos);
  EXPECT_NE(tmx.find(R"(width="80" height="50")"), std::string::npos);
  EXPECT_EQ(tmx.find("POINTER"), std::string::npos);   // no picture, no tile
  WorldFromMap world = Import(tmx);
  EXPECT_EQ(world.records, records);
  EXPECT_TRUE(world.notes.empty());
}

// Tiled gives a tile object of size 0 its picture's size; the export keeps the 0 in a
// property, which counts until the object is resized in Tiled.
TEST(TiledExport, SizesOfZeroSurviveTiledsPictureSize) {
  const TiledMap map = MapFromWorld({{2, 10, 20, 0, 0, 0}, {2, 30, 40, 0, 5, 0}}, Catalogue(),
                                    1280, 800, "maps");
  std::string tmx = WriteTmxMap(map);
  EXPECT_NE(tmx.find(R"(x="10" y="26" width="6" height="6")"), std::string::npos) << tmx;
  EXPECT_EQ(Import(tmx).records, (std::vector<WorldRecord>{{2, 10, 20, 0, 0, 0}, {2, 30, 40, 0, 5, 0}}));
  // Resized in Tiled: the new size counts.
  const std::string shown = R"(x="10" y="26" width="6")";
  tmx.replace(tmx.find(shown), shown.size(), R"(x="10" y="26" width="8")");
  EXPECT_EQ(Import(tmx).records[0], (WorldRecord{2, 10, 20, 8, 0, 0}));
}

TEST(TiledExport, TheMapCoversObjectsBeyondTheDesignSize) {
  const TiledMap map = MapFromWorld({{2, 3000, 10, 6, 6, 0}}, Catalogue(), 1280, 800, "maps");
  EXPECT_EQ(map.width, (3006 + 15) / 16);
  EXPECT_EQ(map.height, 50);
}

}  // namespace

namespace {

// Hand-written JSON may hold numbers no field can take: they read as absent.
TEST(TiledImport, JsonNumbersBeyondTheirFieldsReadAsAbsent) {
  WorldFromMap world = Import(R"({"type":"map","tilesets":[
    {"firstgid":1,"tiles":[{"id":2,"image":"star.png"}]},{"firstgid":1e300,"tiles":[]}],
    "layers":[{"type":"objectgroup","name":"layer 1","id":-1e30,"objects":[
      {"id":1e300,"gid":3.0e20,"x":0,"y":0},
      {"id":2,"gid":3.5,"x":1e300,"y":-1e300,"width":6,"height":-6}]}]})");
  ASSERT_EQ(world.records.size(), 1u);
  EXPECT_EQ(world.records[0], (WorldRecord{2, 100000000, -100000000, 6, -6, 1}));
  EXPECT_EQ(world.notes, std::vector<std::string>{"object 0: a rectangle, not a tile: skipped"});
}

}  // namespace
