// The catalogue as three starts in a fresh data directory build it: the first generates the
// lists, the second the default descriptors, the third has every tile ready to place.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "runtime/draw/quads.h"
#include "runtime/screen/display.h"
#include "tile_pictures.h"
#include "world/tile_catalogue.h"
#include "world_test_support.h"

namespace {

class CatalogueStartTest : public ::testing::Test {
 protected:
  void SetUp() override {
    dir.MakeDirectory("GFX");
    dir.MakeDirectory("DESC");
    for (const char* name : {"ship", "rock", "star"}) {
      dir.Put(std::string("GFX/") + name + ".png", TilePng(12, 10));
    }
    PrepareTileLoading();
  }
  void TearDown() override { CloseDisplay(); }
  // The catalogue steps of a start, in start-up order (the map settings come between).
  void Start() {
    ResetEngineState();
    engine.config.gfxPath = dir.Path() + "GFX\\";
    engine.config.gfxCodec = gfxCodec;
    engine.config.descriptorPath = dir.Path() + "DESC\\";
    engine.config.tileIniPath = dir.Path() + "tiles.txt";
    engine.config.tileFile = dir.Path() + "gfxlist.txt";
    ReadTileTypeList();
    WriteTileListFiles();
    LoadTileImages();
  }
  ScratchDirectory dir;
  std::string gfxCodec = ".png";
};

TEST_F(CatalogueStartTest, ThreeStartsBuildTheCatalogue) {
  Start();
  EXPECT_TRUE(engine.tileTypes.empty());
  EXPECT_EQ(TakeLines(dir, "gfxlist.txt").size(), 27u);
  EXPECT_EQ(TakeLines(dir, "tiles.txt"),
            (std::vector<std::string>{"TILE0", "TILE1", "TILE2", "POINTER"}));
  EXPECT_FALSE(FileExists(dir, "DESC/TILE0.dll"));

  Start();
  ASSERT_EQ(engine.tileTypes.size(), 4u);
  for (const char* name : {"TILE0", "TILE1", "TILE2", "POINTER"}) {
    SCOPED_TRACE(name);
    EXPECT_EQ(TakeLines(dir, std::string("DESC/") + name + ".dll").size(), 103u);
  }
  EXPECT_EQ(engine.tileTypes[0].active, 0);

  Start();
  ASSERT_EQ(engine.tileTypes.size(), 4u);
  EXPECT_EQ(engine.editor.selectedType, 3);
  EXPECT_EQ(engine.editor.paletteLast, 2);
  for (int type = 0; type < 3; ++type) {
    SCOPED_TRACE(type);
    EXPECT_EQ(engine.tileTypes[type].active, 1);
    EXPECT_EQ(engine.tileTypes[type].transparency, 255);
    EXPECT_TRUE(QuadExists(engine.typeQuad[type]));
    EXPECT_FLOAT_EQ(engine.typeWidth[type], 12);
    EXPECT_FLOAT_EQ(engine.typeHeight[type], 10);
  }
  EXPECT_EQ(engine.typeQuad[3], 0);  // the brush placeholder draws nothing at the pointer
}

// GFXCODEC empty, as in the shipped data: the generated list names the pictures with their
// own extensions, and the next start loads every one of them.
TEST_F(CatalogueStartTest, WithoutAGraphicsExtensionTheGeneratedListLoadsEveryPicture) {
  gfxCodec = "";
  dir.Put("GFX/notes.txt", "not a picture");
  Start();
  Start();
  ASSERT_EQ(engine.tileTypes.size(), 4u);
  EXPECT_EQ(engine.editor.paletteLast, 2);
  for (int type = 0; type < 3; ++type) {
    SCOPED_TRACE(type);
    EXPECT_TRUE(QuadExists(engine.typeQuad[type]));
    EXPECT_FLOAT_EQ(engine.typeWidth[type], 12);
  }
}

}  // namespace
