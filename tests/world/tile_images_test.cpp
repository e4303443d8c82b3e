#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <string>
#include <vector>

#include "runtime/base/services.h"
#include "runtime/draw/quads.h"
#include "runtime/screen/display.h"
#include "runtime/screen/framebuffer.h"
#include "runtime/screen/image_store.h"
#include "tile_pictures.h"
#include "state/maker_problems.h"
#include "world/tile_catalogue.h"
#include "world_test_support.h"

namespace {

class TileImagesTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ResetEngineState();
    dir.MakeDirectory("gfx");
    engine.config.gfxPath = dir.Path() + "gfx/";
    engine.config.gfxCodec = ".png";
    engine.config.tileFile = dir.Path() + "gfxlist.txt";
    PrepareTileLoading();
  }
  void TearDown() override { CloseDisplay(); }
  // A catalogue of `types` types, as the tile type list reader leaves it.
  void Catalogue(int types) {
    engine.tileTypes.assign(types, TileType{});
    engine.editor.selectedType = types - 1;
    engine.typeQuad.assign(types + 1, 0);
    engine.typeWidth.assign(types + 1, 0);
    engine.typeHeight.assign(types + 1, 0);
  }
  void GraphicsList(const std::vector<std::string>& names) {
    std::vector<std::string> lines;
    for (size_t k = 0; k < names.size(); ++k) {
      for (const std::string& line :
           {std::string("OBJECT GFXBUFFER"), std::string("{"), names[k], std::string("}"),
            std::string("OBJECT NAME"), std::string("{"), "TILE" + std::to_string(k),
            std::string("}"), std::string(" ")}) {
        lines.push_back(line);
      }
    }
    PutLines(dir, "gfxlist.txt", lines);
  }
  ScratchDirectory dir;
};

TEST_F(TileImagesTest, EachRecordGivesTheNextTypeItsPictureOrAPlaceholder) {
  dir.Put("gfx/ship.png", TilePng(16, 8));
  dir.Put("gfx/rock.png", TilePng(5, 7));
  dir.Put("gfx/tree.png", TilePng(3, 3));
  // The missing picture keeps its place with a placeholder, named to the maker; the empty
  // name gives no type a picture; the last type never gets one.
  GraphicsList({"ship", "gone", "", "rock", "tree"});
  Catalogue(4);
  MakerReport report;
  CollectMakerProblems(&report);
  LoadTileImages();
  CollectMakerProblems(nullptr);
  EXPECT_EQ(engine.editor.paletteLast, 2);
  EXPECT_FLOAT_EQ(engine.typeWidth[0], 16);
  EXPECT_FLOAT_EQ(engine.typeHeight[0], 8);
  EXPECT_FLOAT_EQ(engine.typeWidth[1], 32);  // the placeholder
  EXPECT_FLOAT_EQ(engine.typeWidth[2], 5);
  EXPECT_FLOAT_EQ(engine.typeHeight[2], 7);
  EXPECT_FLOAT_EQ(engine.typeWidth[3], 0);
  ASSERT_GE(report.problems().size(), 2u);
  EXPECT_EQ(report.problems()[0].line, 12);
  EXPECT_NE(report.problems()[0].text.find("gone.png' does not load (the file is missing or "
                                           "cannot be read): type 1 shows a placeholder"),
            std::string::npos)
      << report.problems()[0].text;
  EXPECT_EQ(report.problems()[1].line, 21);
  EXPECT_NE(report.problems()[1].text.find("record names no picture"), std::string::npos);
  // The placeholder is opaque and not white, so it shows whatever the key colour.
  const Image* placeholder = FindImage(1);
  ASSERT_NE(placeholder, nullptr);
  EXPECT_EQ(placeholder->pixels[0] >> 24, 0xFFu);
  EXPECT_NE(placeholder->pixels[0] & 0xFFFFFFu, 0xFFFFFFu);
  EXPECT_TRUE(QuadExists(engine.typeQuad[0]));
  EXPECT_TRUE(QuadExists(engine.typeQuad[1]));
  EXPECT_NE(engine.typeQuad[0], engine.typeQuad[1]);
  EXPECT_EQ(engine.typeQuad[3], 0);
  // White is the key: the white corner texel is not drawn, the grey ones are.
  const Image* ship = FindImage(0);
  ASSERT_NE(ship, nullptr);
  EXPECT_EQ(ship->keyColour, static_cast<uint32_t>(PackColour(255, 255, 255)));
  EXPECT_EQ(ship->pixels[0] >> 24, 0u);
  EXPECT_EQ(ship->pixels[1] >> 24, 0xFFu);
}

// A picture with an alpha channel: opaque white, half-transparent red, fully transparent
// blue. With PICTUREALPHA the alpha decides and white is kept; without it, as in every older
// data set, the alpha is dropped and white is keyed out.
TEST_F(TileImagesTest, PicturesWithAlphaDrawWithItOnlyWhenTheDataSetAsks) {
  constexpr uint32_t kBackdrop = 0x204060;
  dir.Put("gfx/glass.png",
          picture_files::MakePng(3, 1, {0xFFFFFFFFu, 0x80FF0000u, 0x000000FFu}, true));
  GraphicsList({"glass"});
  struct Case {
    int pictureAlpha;
    uint32_t white, red, blue;
  };
  const Case cases[] = {
      {1, 0xFFFFFF, 0x902030, kBackdrop},
      {0, kBackdrop, 0xFF0000, 0x0000FF},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.pictureAlpha);
    ResetEngineState();
    engine.config.gfxPath = dir.Path() + "gfx/";
    engine.config.gfxCodec = ".png";
    engine.config.tileFile = dir.Path() + "gfxlist.txt";
    engine.config.pictureAlpha = c.pictureAlpha;
    Catalogue(2);
    LoadTileImages();
    ASSERT_TRUE(QuadExists(engine.typeQuad[0]));
    Framebuffer& frame = BackBuffer();
    std::fill(frame.pixels.begin(), frame.pixels.end(), kBackdrop);
    SetQuadFiltering(0);  // each pixel its own texel
    BeginQuadBatch();
    DrawQuad(engine.typeQuad[0], 0, 0, 255);
    EndQuadBatch();
    auto near = [](uint32_t a, uint32_t b) {
      for (int shift : {0, 8, 16})
        if (std::abs(static_cast<int>((a >> shift) & 0xFF) -
                     static_cast<int>((b >> shift) & 0xFF)) > 2)
          return false;
      return true;
    };
    EXPECT_PRED2(near, frame.pixels[0] & 0xFFFFFF, c.white);
    EXPECT_PRED2(near, frame.pixels[1] & 0xFFFFFF, c.red);
    EXPECT_PRED2(near, frame.pixels[2] & 0xFFFFFF, c.blue);
    FreeAllQuads();
  }
}

TEST_F(TileImagesTest, AGraphicsListOfAnyContentLoadsNothingItCannot) {
  std::string binary;
  for (int i = 0; i < 100000; ++i) binary.push_back(static_cast<char>((i * 40503u) >> 7));
  dir.Put("gfxlist.txt", binary + "\r\n" + std::string(1 << 20, 'n'));
  Catalogue(600);
  LoadTileImages();
  // Whatever the records name, no more types than the catalogue has take a picture.
  EXPECT_LT(engine.editor.paletteLast, 599);
  EXPECT_EQ(engine.typeQuad.size(), 601u);
}

}  // namespace
