#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "runtime/base/unprivileged_user.h"
#include "state/maker_problems.h"
#include "world/tile_catalogue.h"
#include "world_test_support.h"
#include "support/test_system.h"

namespace {

class TileListFilesTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ResetEngineState();
    dir.MakeDirectory("gfx");
    engine.config.gfxPath = dir.Path() + "gfx/";
    engine.config.gfxCodec = ".png";
    engine.config.tileFile = dir.Path() + "gfxlist.txt";
    engine.config.tileIniPath = dir.Path() + "tiles.txt";
  }
  // The image names of the generated graphics list, after checking each record's shape.
  std::vector<std::string> GeneratedImageNames() {
    std::vector<std::string> lines = TakeLines(dir, "gfxlist.txt");
    EXPECT_EQ(lines.size() % 9, 0u);
    std::vector<std::string> names;
    for (size_t k = 0; k * 9 + 8 < lines.size(); ++k) {
      const std::string* r = &lines[k * 9];
      std::vector<std::string> frame = {r[0], r[1], r[3], r[4], r[5], r[6], r[7], r[8]};
      EXPECT_EQ(frame, (std::vector<std::string>{"OBJECT GFXBUFFER", "{", "}", "OBJECT NAME", "{",
                                                 "TILE" + std::to_string(k), "}", " "}));
      names.push_back(r[2]);
    }
    return names;
  }
  ScratchDirectory dir;
};

TEST_F(TileListFilesTest, MissingGraphicsListIsGeneratedFromTheGraphicsDirectory) {
  dir.Put("gfx/ship.png", "x");
  dir.Put("gfx/rock.png", "x");
  dir.Put("gfx/notes.txt", "x");
  WriteTileListFiles();
  std::vector<std::string> names = GeneratedImageNames();
  std::sort(names.begin(), names.end());
  EXPECT_EQ(names, (std::vector<std::string>{"rock", "ship"}));
  EXPECT_EQ(TakeLines(dir, "tiles.txt"), (std::vector<std::string>{"TILE0", "TILE1", "POINTER"}));
}

TEST_F(TileListFilesTest, ExtensionInAnotherCaseGivesAnEmptyImageName) {
  dir.Put("gfx/SHIP.PNG", "x");
  WriteTileListFiles();
  EXPECT_EQ(GeneratedImageNames(), (std::vector<std::string>{""}));
  EXPECT_EQ(TakeLines(dir, "tiles.txt"), (std::vector<std::string>{"TILE0", "POINTER"}));
}

TEST_F(TileListFilesTest, AnExistingGraphicsListIsLeftAlone) {
  dir.Put("gfx/ship.png", "x");
  dir.Put("gfxlist.txt", "mine");
  dir.Put("tiles.txt", "ROCK");
  WriteTileListFiles();
  EXPECT_EQ(dir.Take("gfxlist.txt"), "mine");
  EXPECT_EQ(dir.Take("tiles.txt"), "ROCK");
}

TEST_F(TileListFilesTest, AnUnlistableDirectoryWritesListsWithoutTiles) {
  engine.config.gfxPath = dir.Path() + "nowhere/";
  WriteTileListFiles();
  EXPECT_EQ(dir.Take("gfxlist.txt"), "");
  EXPECT_EQ(TakeLines(dir, "tiles.txt"), std::vector<std::string>{"POINTER"});
}

// A designer's own type list: names that pick the descriptors of their types.
const char kHandWrittenTypes[] = "ROCK\r\nGRASS\nSHIP\r\nPOINTER\r\n";

TEST_F(TileListFilesTest, WithoutAGraphicsListNeitherListIsWritten) {
  dir.Put("gfx/ship.png", "x");
  dir.Put("tiles.txt", kHandWrittenTypes);
  engine.config.tileFile = dir.Path() + "missing/gfxlist.txt";
  WriteTileListFiles();
  EXPECT_EQ(dir.Take("tiles.txt"), kHandWrittenTypes);
  EXPECT_FALSE(FileExists(dir, "tiles.txt.bak"));
  EXPECT_FALSE(FileExists(dir, "missing/gfxlist.txt"));
}

TEST_F(TileListFilesTest, AReplacedTypeListIsKeptAsABackup) {
  dir.Put("gfx/ship.png", "x");
  dir.Put("tiles.txt", kHandWrittenTypes);
  dir.Put("tiles.txt.bak", "an older backup");
  MakerReport report;
  CollectMakerProblems(&report);
  WriteTileListFiles();
  CollectMakerProblems(nullptr);
  EXPECT_EQ(GeneratedImageNames(), std::vector<std::string>{"ship"});
  // The type named as its picture keeps its name, and with it its descriptor.
  EXPECT_EQ(TakeLines(dir, "tiles.txt"), (std::vector<std::string>{"SHIP", "POINTER"}));
  EXPECT_EQ(dir.Take("tiles.txt.bak"), kHandWrittenTypes);
  // Every type whose name changes place is named.
  ASSERT_EQ(report.problems().size(), 2u);
  EXPECT_NE(report.problems()[0].text.find("type 0 was ROCK and is now SHIP (picture 'ship')"),
            std::string::npos)
      << report.problems()[0].text;
  EXPECT_NE(report.problems()[1].text.find("type GRASS has no place in the new list"),
            std::string::npos)
      << report.problems()[1].text;
}

// Pictures that match no type are named by their number, and each such name is told.
TEST_F(TileListFilesTest, NewNamesOfARegeneratedListAreEachNamed) {
  dir.Put("gfx/enemy.png", "x");
  dir.Put("tiles.txt", "PLAYER\r\nPOINTER\r\n");
  MakerReport report;
  CollectMakerProblems(&report);
  WriteTileListFiles();
  CollectMakerProblems(nullptr);
  EXPECT_EQ(TakeLines(dir, "tiles.txt"), (std::vector<std::string>{"TILE0", "POINTER"}));
  ASSERT_EQ(report.problems().size(), 1u);
  EXPECT_NE(report.problems()[0].text.find("type 0 was PLAYER and is now TILE0 (picture 'enemy')"),
            std::string::npos)
      << report.problems()[0].text;
}

// No backup, no replacement: the designer's list is never the only copy that goes.
TEST_F(TileListFilesTest, ATypeListThatCannotBeBackedUpStays) {
  dir.Put("gfx/ship.png", "x");
  dir.Put("tiles.txt", kHandWrittenTypes);
  dir.MakeDirectory("tiles.txt.bak");
  WriteTileListFiles();
  EXPECT_EQ(GeneratedImageNames(), std::vector<std::string>{"ship"});
  EXPECT_EQ(dir.Take("tiles.txt"), kHandWrittenTypes);
}

// A type list the user made read-only is never replaced, by a user who is not root.
TEST_F(TileListFilesTest, AReadOnlyTypeListStays) {
  dir.Put("gfx/ship.png", "x");
  dir.Put("tiles.txt", kHandWrittenTypes);
  GiveToUnprivilegedUser(dir.Path());
  SetFileMode((dir.Path() + "tiles.txt").c_str(), 0444);
  EXPECT_EQ(RunAsUnprivilegedUser([] {
              WriteTileListFiles();
              return 0;
            }),
            0);
  EXPECT_EQ(GeneratedImageNames(), std::vector<std::string>{"ship"});
  EXPECT_EQ(dir.Take("tiles.txt"), kHandWrittenTypes);
}

// With GFXCODEC empty the image loader opens the graphics list's names as they stand, so
// they carry the pictures' own extensions; files that are no pictures give no type.
TEST_F(TileListFilesTest, WithoutAGraphicsExtensionPicturesKeepTheirOwn) {
  engine.config.gfxCodec = "";
  for (const char* name :
       {"ship.png", "Rock.BMP", "sky.jpeg", "notes.txt", "README", "old/a.png"}) {
    dir.Put(std::string("gfx/") + name, "x");
  }
  WriteTileListFiles();
  EXPECT_EQ(GeneratedImageNames(), (std::vector<std::string>{"Rock.BMP", "ship.png", "sky.jpeg"}));
  EXPECT_EQ(TakeLines(dir, "tiles.txt"),
            (std::vector<std::string>{"TILE0", "TILE1", "TILE2", "POINTER"}));
}

}  // namespace
