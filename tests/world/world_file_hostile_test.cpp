// World files with content no editor writes: every record that would reach outside a
// table is skipped, and the rest of the file still loads.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "world/world_files.h"
#include "world_fixture.h"

namespace {

using Lines = std::vector<std::string>;

class HostileWorldTest : public WorldFixture {
 protected:
  // Loads the editor world and gives the types of the loaded objects in order.
  std::vector<int> LoadedTypes() {
    LoadDevWorld();
    std::vector<int> types;
    for (int i = 0; i <= engine.world.lastObject; ++i) types.push_back(engine.objects[i].type);
    EXPECT_EQ(engine.objects.size(), 10u);
    EXPECT_EQ(engine.typeTemplates.size(), 514u);
    EXPECT_EQ(engine.tileTypes.size(), static_cast<size_t>(kTypes));
    return types;
  }
};

TEST_F(HostileWorldTest, RecordsOutsideTheTablesAreSkipped) {
  struct Case {
    const char* what;
    std::vector<std::string> bad;
  };
  const Case cases[] = {
      {"negative type", Record(-1, 0, 0, 8, 8, 1)},
      {"type beyond the catalogue", Record(kTypes, 0, 0, 8, 8, 1)},
      {"type beyond the templates", Record(514, 0, 0, 8, 8, 1)},
      {"huge type", Record(2147483647, 0, 0, 8, 8, 1)},
      {"negative layer", Record(1, 0, 0, 8, 8, -1)},
      {"layer above 64", Record(1, 0, 0, 8, 8, 65)},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    PutLines(dir, "FDEVWORLD.dll",
             WorldLines({Record(0, 1, 1, 8, 8, 0), c.bad, Record(2, 2, 2, 8, 8, 64)}));
    EXPECT_EQ(LoadedTypes(), (std::vector<int>{0, 2}));
    EXPECT_EQ(engine.world.redoTop, 1);
    EXPECT_EQ(engine.world.topLayer, 64);
  }
}

TEST_F(HostileWorldTest, ALastTypeWithoutImageStillLoadsInTheEditor) {
  PutEditorWorld({Record(kTypes - 1, 0, 0, 8, 8, 1), Record(1, 0, 0, 8, 8, 1)});
  EXPECT_EQ(LoadedTypes(), (std::vector<int>{kTypes - 1, 1}));
}

TEST_F(HostileWorldTest, MoreObjectsThanTheTableLoadsWhatFits) {
  std::vector<std::vector<std::string>> records;
  for (int i = 0; i < 25; ++i) records.push_back(Record(i % kTypesWithImages, i, i, 8, 8, 1));
  PutEditorWorld(records);
  std::vector<int> types = LoadedTypes();
  ASSERT_EQ(types.size(), 10u);
  EXPECT_EQ(engine.world.lastObject, 9);
  EXPECT_EQ(engine.objects[9].x, 9);
}

TEST_F(HostileWorldTest, AFirstLineOtherThanTileSkipsThatRecord) {
  Lines lines = {"HELLO", "1", "5", "5", "8", "8", "1"};
  for (const std::string& line : WorldLines({Record(3, 7, 7, 8, 8, 2)})) lines.push_back(line);
  PutLines(dir, "FDEVWORLD.dll", lines);
  EXPECT_EQ(LoadedTypes(), (std::vector<int>{3}));
}

TEST_F(HostileWorldTest, HugeAndNegativeNumbersLoadWithoutHarm) {
  PutEditorWorld({{"TILE", "1", "2147483647", "-2147483648", "99999999999999", "-5", "3"},
                  Record(2, -16, -400, 8, 8, 0)});
  std::vector<int> types = LoadedTypes();
  ASSERT_EQ(types, (std::vector<int>{1, 2}));
  EXPECT_EQ(engine.objects[1].x, -16);
  EXPECT_EQ(engine.objects[1].y, -400);
  SaveDevWorld();  // and they can be written back
  EXPECT_EQ(TakeLines(dir, "FDEVWORLD.dll").size(), 15u);
}

TEST_F(HostileWorldTest, BinaryBytesAndMegabyteLinesLoadWithoutHarm) {
  std::string binary;
  for (int i = 0; i < 200000; ++i) binary.push_back(static_cast<char>((i * 2654435761u) >> 24));
  dir.Put("FDEVWORLD.dll", binary);
  LoadedTypes();
  EXPECT_LE(engine.world.lastObject, 9);

  // Lines of up to 1 MiB are read; a longer one makes the whole file count as missing, and
  // the world stays as it was.
  PutEditorWorld(
      {{"TILE", "1", std::string(1 << 20, '7'), std::string(1 << 20, 'x'), "8", "8", "1"},
       Record(2, 0, 0, 8, 8, 1)});
  EXPECT_EQ(LoadedTypes(), (std::vector<int>{1, 2}));
  PutEditorWorld(
      {{"TILE", "1", std::string(2 << 20, '7'), "0", "8", "8", "1"}, Record(2, 0, 0, 8, 8, 1)});
  EXPECT_EQ(LoadedTypes(), (std::vector<int>{1, 2}));
}

}  // namespace
