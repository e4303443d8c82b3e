/*
 * Tests LoadTypeDescriptor, which reads the file named engine.paths.typeName plus ".dll" under
 * descriptorPath as alternating key and value lines into engine.tileTypes at the given index. Load
 * writes ROCK.dll and reloads index 1. The tests cover how each field converts its text, unknown
 * keys marking the type active, the default file written when none exists and reread on the next
 * load, names that leave the directory, arbitrary content, and indices past the table.
 */
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "world/tile_catalogue.h"
#include "world_test_support.h"

namespace {

class TypeDescriptorTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ResetEngineState();
    engine.config.descriptorPath = dir.Path();
    engine.paths.typeName = "ROCK";
  }
  // Each call overwrites ROCK.dll and reloads index 1, so the returned reference points into
  // engine.tileTypes and shows only the latest call's lines.
  const TileType& Load(const std::vector<std::string>& lines) {
    PutLines(dir, "ROCK.dll", lines);
    LoadTypeDescriptor(1);
    return engine.tileTypes[1];
  }
  ScratchDirectory dir;
};

TEST_F(TypeDescriptorTest, KnownKeysSetFieldsAndAnyOtherKeyMakesTheTypeActive) {
  // Transparency is a known key, so active stays 0; adding the unknown key "comment" is what sets
  // active to 1.
  const TileType& only = Load({"worldFTileTransparency", "128"});
  EXPECT_EQ(only.transparency, 128);
  EXPECT_EQ(only.active, 0);
  const TileType& commented = Load({"worldFTileTransparency", "128", "comment", "whatever"});
  EXPECT_EQ(commented.transparency, 128);
  EXPECT_EQ(commented.active, 1);
}

TEST_F(TypeDescriptorTest, ValuesAreConvertedAsTheirFieldsAsk) {
  // Each field parses its text its own way: rotate rounds 2.5 to 2 and dynamicScrollH rounds 3.5
  // to 4, 300 keeps its low 8 bits as 44, "12abc" reads as 12, and an empty value reads as 0.
  const TileType& t = Load({
      "worldFTileRotate",
      "2.5",  // float text, rounded: halves to even
      "worldFTileDynamicScrollH",
      "3.5",  // float text, rounded
      "worldFTileGravity",
      "2.5",  // float text, kept
      "worldFStretch",
      "2.9",  // integer text into a float
      "worldFTileEmitter",
      "300",  // low 8 bits
      "worldFTileLoopH",
      "-1",
      "worldFTileID",
      "12abc",
      "hp",
      "",
      "worldFTileShadowOffsetX",
      "  -7",
      "worldFTileFollow",
      "99999999999",  // overflow wraps, no failure
      "postEFFECT",
      "  GLOW 2 ",  // the whole line as text
      "worldFTileVELO",
      "2.75",
      "worldFTileVELO",
      "3",  // the last of a repeated key wins
  });
  EXPECT_EQ(t.rotate, 2);
  EXPECT_EQ(t.dynamicScrollH, 4);
  EXPECT_FLOAT_EQ(t.gravity, 2.5f);
  EXPECT_FLOAT_EQ(t.stretch, 2);
  EXPECT_EQ(t.emitter, 44);
  EXPECT_EQ(t.loopH, -1);
  EXPECT_EQ(t.id, 12);
  EXPECT_EQ(t.hp, 0);
  EXPECT_FLOAT_EQ(t.shadowOffsetX, -7);
  EXPECT_EQ(t.postEffect, "  GLOW 2 ");
  EXPECT_FLOAT_EQ(t.velo, 3);
  // Every key in this descriptor is known, so none of them marks the type active.
  EXPECT_EQ(t.active, 0);
}

TEST_F(TypeDescriptorTest, AMissingValueLineShiftsTheLaterPairs) {
  // Pairs are taken strictly two lines at a time, so one missing value shifts every later pair;
  // "200" and "5" become unknown keys, which sets active to 1.
  const TileType& t = Load({"worldFTileID", "worldFTileTransparency", "200", "hp", "5"});
  // "worldFTileID" takes the key line as its value; "200" and "5" are then read as keys.
  EXPECT_EQ(t.id, 0);
  EXPECT_EQ(t.transparency, 0);
  EXPECT_EQ(t.hp, 0);
  EXPECT_EQ(t.active, 1);
}

TEST_F(TypeDescriptorTest, AMissingDescriptorIsWrittenWithDefaultsForTheNextStart) {
  // No ROCK.dll exists yet, so the type gets defaults, with transparency 255 and active 0, and a
  // 103-line default file is written.
  LoadTypeDescriptor(2);
  EXPECT_EQ(engine.tileTypes[2].transparency, 255);
  EXPECT_EQ(engine.tileTypes[2].active, 0);

  std::vector<std::string> lines = TakeLines(dir, "ROCK.dll");
  ASSERT_EQ(lines.size(), 103u);
  EXPECT_EQ(lines[0], "worldFTileTransparency");
  EXPECT_EQ(lines[1], "255");
  EXPECT_EQ(lines[90], "postEFFECT");
  EXPECT_EQ(lines[91], "");
  EXPECT_EQ(lines[92], "worldFTileText");
  EXPECT_EQ(lines[93], "NOP");

  // This load reads the file just written; its keys worldFTileIsActive, worldFTileDynamicScrollV
  // and worldFTileText set no field, so they mark the type active.
  LoadTypeDescriptor(2);
  const TileType& next = engine.tileTypes[2];
  EXPECT_EQ(next.active, 1);
  EXPECT_EQ(next.transparency, 255);
  EXPECT_EQ(next.dynamicScrollV, 0);
  EXPECT_EQ(next.postEffect, "");
}

// The pairs of the default descriptor, in the order data sets have always had them.
const std::vector<std::pair<std::string, std::string>> kDefaultPairs = {
    {"worldFTileTransparency", "255"},
    {"worldFTileFollow", "0"},
    {"worldFTileRotate", "0"},
    {"worldFTileEmitter", "0"},
    {"worldFTileGOBACK", "0"},
    {"worldFTileTouchMove", "0"},
    {"worldFTileTouchTransparency", "0"},
    {"worldFTilePlayerID", "0"},
    {"worldFTileExpansionValue", "0"},
    {"worldFTileCollisionEmitter", "0"},
    {"worldFStretch", "0"},
    {"worldFTileMove", "0"},
    {"worldFTileVELO", "0"},
    {"worldFTilePlayerMOVE", "0"},
    {"worldFTilePLINKI", "0"},
    {"worldFTileGravity", "0"},
    {"worldFTileCollision", "0"},
    {"worldFTileNoStopOnCollision", "0"},
    {"worldFTileScrollH", "0"},
    {"worldFTileDynamicScrollH", "0"},
    {"worldFTileDynamicScrollV", "0"},
    {"worldFTileCollisionDestroy", "0"},
    {"worldFTileIsActive", "1"},
    {"worldFTileLaunch", "0"},
    {"worldFTileGlobalGravity", "0"},
    {"worldFTileFollowObject", "0"},
    {"worldFTileMoveH", "0"},
    {"worldFTileMoveV", "0"},
    {"worldFTileIsEMUMousePointer", "0"},
    {"worldFTileIsHWMousePointer", "0"},
    {"worldFTileTouchRotate", "0"},
    {"useLayerScroll", "0"},
    {"worldGlobalScrollH", "0"},
    {"worldGlobalScrollV", "0"},
    {"worldFTileLoopH", "0"},
    {"worldFTileShadow", "0"},
    {"worldFTileShadowOffsetX", "0"},
    {"worldFTileShadowOffsetY", "0"},
    {"worldFTileShadowZoom", "0"},
    {"worldFTileTransport", "0"},
    {"worldFTileReflection", "0"},
    {"worldFTileFlire", "0"},
    {"worldFTileID", "0"},
    {"hp", "0"},
    {"useWeapon", "0"},
    {"postEFFECT", ""},
    {"worldFTileText", "NOP"},
};

TEST_F(TypeDescriptorTest, TheDefaultPairsKeepTheirOrder) {
  LoadTypeDescriptor(2);
  const std::vector<std::string> lines = TakeLines(dir, "ROCK.dll");
  // The 47 pairs fill 94 lines; nine further lines follow, which makes the 103 above.
  ASSERT_EQ(lines.size(), 2 * kDefaultPairs.size() + 9);
  for (size_t i = 0; i < kDefaultPairs.size(); ++i) {
    EXPECT_EQ(lines[2 * i], kDefaultPairs[i].first) << "pair " << i + 1;
    EXPECT_EQ(lines[2 * i + 1], kDefaultPairs[i].second) << "pair " << i + 1;
  }
}

// Every key the default descriptor writes sets a field of its own, except the three that
// only make the type active.
TEST_F(TypeDescriptorTest, EveryDefaultKeyButThreeIsRead) {
  // The baseline comes from an empty descriptor. Each default key is then loaded alone with "7",
  // and the result, with active cleared, is compared with the baseline; a key that leaves it
  // unchanged sets no field.
  const TileType untouched = Load({});
  for (const auto& [key, value] : kDefaultPairs) {
    const TileType& t = Load({key, "7"});
    const bool unread = key == "worldFTileDynamicScrollV" || key == "worldFTileIsActive" ||
                        key == "worldFTileText";
    EXPECT_EQ(t.active, unread ? 1 : 0) << key;
    TileType withoutActive = t;
    withoutActive.active = 0;
    EXPECT_EQ(withoutActive == untouched, unread) << key;
  }
}

TEST_F(TypeDescriptorTest, NamesThatLeaveTheDescriptorDirectoryCreateNothing) {
  dir.MakeDirectory("inner");
  // A parent-directory step, both kinds of slash and an empty name must each still give the
  // defaults, such as transparency 255, yet leave no file behind.
  for (std::string name : {"../ESCAPE", "inner/TILE", "inner\\TILE", ""}) {
    SCOPED_TRACE(name);
    engine.paths.typeName = name;
    LoadTypeDescriptor(0);
    EXPECT_EQ(engine.tileTypes[0].transparency, 255);
  }
  EXPECT_FALSE(std::filesystem::exists(dir.Path() + "../ESCAPE.dll"));
  EXPECT_FALSE(FileExists(dir, "inner/TILE.dll"));
  EXPECT_FALSE(FileExists(dir, ".dll"));
}

TEST_F(TypeDescriptorTest, HostileDescriptorsLoadWithoutHarm) {
  std::string binary;
  // 70000 arbitrary bytes are read as pairs of unknown keys, so the type ends up active.
  for (int i = 0; i < 70000; ++i) binary.push_back(static_cast<char>((i * 7919) & 0xFF));
  dir.Put("ROCK.dll", binary);
  LoadTypeDescriptor(1);
  EXPECT_EQ(engine.tileTypes[1].active, 1);

  // A value of three million digits for hp must load, and the table keeps its size of three.
  dir.Put("ROCK.dll", "hp\r\n" + std::string(3 << 20, '9') + "\r\n");
  LoadTypeDescriptor(1);
  EXPECT_EQ(engine.tileTypes.size(), 3u);
}

TEST_F(TypeDescriptorTest, ARecordBeyondTheTableGrowsIt) {
  PutLines(dir, "ROCK.dll", {"hp", "4"});
  // Index 6 lies past the table and grows it to seven entries; index -1 leaves the size unchanged.
  LoadTypeDescriptor(6);
  ASSERT_EQ(engine.tileTypes.size(), 7u);
  EXPECT_EQ(engine.tileTypes[6].hp, 4);
  LoadTypeDescriptor(-1);
  EXPECT_EQ(engine.tileTypes.size(), 7u);
}

}  // namespace
