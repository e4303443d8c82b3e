/*
 * Tests ReadTileTypeList, which reads the type names in the file at tileIniPath into
 * engine.tileTypes and reads or creates each name's ".dll" descriptor under descriptorPath. Each
 * test resets the engine state, points both paths at a scratch directory, writes a list, reads it,
 * and then checks the type count, the selected type and which descriptor files exist. The per-type
 * vectors typeQuad, typeWidth and typeHeight come out one entry longer than the type count.
 */
#include <gtest/gtest.h>

#include "state/maker_problems.h"
#include "world/tile_catalogue.h"
#include "world_test_support.h"

namespace {

class TileTypeListTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ResetEngineState();
    engine.config.descriptorPath = dir.Path();
    engine.config.tileIniPath = dir.Path() + "tiles.txt";
  }
  ScratchDirectory dir;
};

// "POINTER" ends the list and is read as a type itself, so there are three types, selectedType is
// the last index 2, and TREE gets no descriptor.
TEST_F(TileTypeListTest, ReadingStopsAfterThePointerLine) {
  PutLines(dir, "tiles.txt", {"ROCK", "GRASS", "POINTER", "TREE"});
  PutLines(dir, "GRASS.dll", {"hp", "3"});
  ReadTileTypeList();
  ASSERT_EQ(engine.tileTypes.size(), 3u);
  EXPECT_EQ(engine.editor.selectedType, 2);
  EXPECT_EQ(engine.tileTypes[1].hp, 3);
  EXPECT_EQ(engine.typeQuad.size(), 4u);
  EXPECT_EQ(engine.typeWidth.size(), 4u);
  EXPECT_EQ(engine.typeHeight.size(), 4u);
  EXPECT_TRUE(FileExists(dir, "ROCK.dll"));
  EXPECT_TRUE(FileExists(dir, "POINTER.dll"));
  EXPECT_FALSE(FileExists(dir, "TREE.dll"));
}

TEST_F(TileTypeListTest, AListWithoutPointerIsReadToItsLastLine) {
  // A newline and a lone carriage return both end a line, and the last name needs no line end.
  dir.Put("tiles.txt", "ROCK\nGRASS\rTREE");
  ReadTileTypeList();
  EXPECT_EQ(engine.tileTypes.size(), 3u);
  EXPECT_EQ(engine.editor.selectedType, 2);
  EXPECT_TRUE(FileExists(dir, "TREE.dll"));
}

// A list of a million names reads no more types than the palette can show, and creates no
// more descriptors; the last one read is the brush as always.
TEST_F(TileTypeListTest, AListReadsAtMostTheTypesThePaletteHolds) {
  std::string names;
  for (int i = 0; i < 3000; ++i) names += "T" + std::to_string(i) + "\r\n";
  dir.Put("tiles.txt", names);
  MakerReport report;
  CollectMakerProblems(&report);
  ReadTileTypeList();
  CollectMakerProblems(nullptr);
  bool named = false;
  for (const MakerProblem& p : report.problems())
    named = named ||
            (p.line == 1027 && p.text.find("at most 1026 tile types") != std::string::npos);
  EXPECT_TRUE(named);
  EXPECT_EQ(engine.tileTypes.size(), 1026u);
  EXPECT_EQ(engine.editor.selectedType, 1025);
  EXPECT_TRUE(FileExists(dir, "T1025.dll"));
  EXPECT_FALSE(FileExists(dir, "T1026.dll"));
}

TEST_F(TileTypeListTest, AMissingListGivesAnEmptyCatalogue) {
  // With no list file, selectedType is -1 (count 0 minus one), and typeQuad still holds its one
  // extra entry.
  ReadTileTypeList();
  EXPECT_TRUE(engine.tileTypes.empty());
  EXPECT_EQ(engine.editor.selectedType, -1);
  EXPECT_EQ(engine.typeQuad.size(), 1u);
}

}  // namespace
