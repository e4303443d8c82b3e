/*
 * Tests the level editor's type palette, the brush drawn at the pointer and the build status
 * block, each drawn into the fixture's cleared frame and checked through pixels and the engine's
 * palette positions. PaletteTest sets up five types: solid 8x8 pictures for types 0, 2 and 3, and
 * no picture for types 1 and 4. Its items are 40 pixels wide and the palette ends at type 3. Tests
 * that change the screen call UseScreen, which resets the engine, so they set again any setting
 * they still need afterwards.
 */
#include "overlay_fixture.h"
#include "present/overlays.h"
#include "present/panel_metrics.h"
#include "runtime/draw/drawing2d.h"
#include "world/tile_catalogue.h"

namespace {

class PaletteTest : public OverlayTest {
 protected:
  void SetUp() override {
    OverlayTest::SetUp();
    engine.config.resBaseW = 1280;
    engine.config.resBaseH = 800;
    engine.config.buildMode = 1;
    engine.config.guiObjectSize = 40;
    engine.config.guiTop = 0;
    // Colours are ARGB and the frame holds them as 0x00RRGGBB, so type 0 reads back as 0x0000FF. A
    // quad of 0 marks a type with no picture.
    engine.typeQuad = {SolidQuad(8, 8, 0xFF0000FFu), 0, SolidQuad(8, 8, 0xFF00FF00u),
                       SolidQuad(8, 8, 0xFFFF0000u), 0};
    engine.tileTypes.assign(5, TileType{});
    engine.typeWidth.assign(5, 8.0f);
    engine.typeHeight.assign(5, 8.0f);
    engine.editor.paletteLast = 3;
    // Preset so the first test can see that the gap left by type 1 does not overwrite its entry.
    engine.paletteX[1] = 777;
  }
};

TEST_F(PaletteTest, ItemsStandAtTheirSlotAndTypesWithoutPictureLeaveAGap) {
  DrawPalette();
  EXPECT_EQ(engine.paletteX[0], 0);
  EXPECT_EQ(engine.paletteX[1], 777) << "a gap keeps its previous entry";
  // Each item sits at its slot times guiObjectSize, with slots counted from the first shown type:
  // type 2 is at 2 x 40 = 80.
  EXPECT_EQ(engine.paletteX[2], 80);
  EXPECT_EQ(engine.paletteX[3], 120);
  EXPECT_EQ(engine.guiHeight2, 120);
  // The 8x8 picture fills the whole 40-pixel item, so its last pixel (39,39) is coloured, while
  // (160,39), just past type 3's item at 120..159, is not.
  EXPECT_EQ(Pixel(39, 39), 0x0000FFu);
  EXPECT_EQ(Pixel(60, 30), 0u) << "the gap of type 1";
  EXPECT_EQ(Pixel(119, 39), 0x00FF00u);
  EXPECT_EQ(Pixel(159, 39), 0xFF0000u);
  EXPECT_EQ(Pixel(160, 39), 0u);
  EXPECT_TRUE(AnyPixel(80, 0, 120, 20, 0xFFFF00u)) << "the type number in yellow";
}

// Items show their type's name, cut to the item's width; the item under the pointer shows
// its whole name just below the strip, on a dark box, kept on the screen.
TEST_F(PaletteTest, ItemsShowTypeNamesAndThePointedItemItsWholeName) {
  const std::vector<std::string> kept = TileTypeNames();
  const uint32_t yellow = 0xFFFF00u;
  const std::vector<std::string> names = {"A_VERY_LONG_TYPE_NAME", "GAP", "ROCK",
                                          "ANOTHER_LONG_NAME", "POINTER"};
  // UseScreen resets the engine, so the palette settings are copied first and put back, keeping
  // only the new pixel width; the design width stays 1280 even on a screen 200 pixels wide.
  auto drawWithPointer = [&](int screenWidth, int x, int y) {
    const EngineState palette = engine;
    UseScreen(screenWidth, 800);
    const int width = engine.screen.screenPixelWidth;
    engine = palette;
    engine.screen.screenPixelWidth = width;
    NoteTileTypeNames(names);
    engine.input.mouseX = x;
    engine.input.mouseY = y;
    DrawPalette();
  };
  drawWithPointer(1280, 600, 400);
  EXPECT_TRUE(AnyPixel(0, 0, 40, 20, yellow)) << "type 0's name";
  EXPECT_FALSE(AnyPixel(40, 0, 80, 40, yellow)) << "the long name stays inside its item";
  EXPECT_TRUE(AnyPixel(80, 0, 120, 20, yellow)) << "type 2's name";
  EXPECT_FALSE(AnyPixel(0, 40, 1280, 80, yellow)) << "no whole name without the pointer";

  drawWithPointer(1280, 20, 10);
  EXPECT_TRUE(AnyPixel(0, 40, 40, 60, yellow)) << "the whole name under the pointed item";
  EXPECT_TRUE(AnyPixel(120, 40, 400, 60, yellow)) << "wider than the item";

  // Item 3 spans 120..159, and its whole name does not fit right of 120 on a 200-pixel screen, so
  // the name is expected left of the item.
  drawWithPointer(200, 130, 10);  // item 3, at 120, on a screen 200 wide
  EXPECT_TRUE(AnyPixel(0, 40, 100, 60, yellow)) << "moved left of its item to stay on screen";
  NoteTileTypeNames(kept);
}

TEST_F(PaletteTest, ScrolledPaletteStartsAtTheFirstShownType) {
  // With the palette scrolled to type 2, type 2 takes slot 0 and type 3 takes slot 1 at 40.
  engine.editor.paletteFirst = 2;
  engine.config.useBgBox = 1;
  engine.config.guiHeight = 0;
  DrawPalette();
  EXPECT_EQ(engine.paletteX[2], 0);
  EXPECT_EQ(engine.paletteX[3], 40);
  // (100,20) lies past type 3's item at 40..79, so its colour can only come from the box.
  EXPECT_EQ(Pixel(100, 20), 0x64C8C8u) << "teal background box behind the strip";
}

// The brush picked in the editor stays selected when F9 returns to the game, where it is
// not drawn at the pointer.
TEST_F(PaletteTest, BrushShowsInTheEditorOnly) {
  engine.editor.selectedType = 3;
  engine.input.mouseX = 300;
  engine.input.mouseY = 400;
  engine.config.buildMode = 0;
  DrawTypePointer();
  EXPECT_FALSE(AnyPixel(290, 390, 340, 430, 0xFF0000u)) << "in the game";
  engine.config.buildMode = 1;
  DrawTypePointer();
  EXPECT_EQ(Pixel(300, 400), 0xFF0000u) << "in the editor";
}

TEST_F(PaletteTest, PointerDrawsTheSelectedTypeAtItsOwnSize) {
  engine.editor.selectedType = 3;
  engine.typeWidth[3] = 20;
  engine.typeHeight[3] = 10;
  engine.input.mouseX = 300;
  engine.input.mouseY = 400;
  DrawTypePointer();
  // The brush is drawn from the pointer as its corner, at 20x10: x 300..319, y 400..409.
  EXPECT_EQ(Pixel(319, 409), 0xFF0000u);
  EXPECT_EQ(Pixel(320, 409), 0u);
  EXPECT_EQ(Pixel(319, 410), 0u);
  engine.editor.selectedType = 4;  // the pointer type has no picture: nothing drawn
  engine.input.mouseX = 600;
  DrawTypePointer();
  DrawPaletteCursor();
  EXPECT_FALSE(AnyPixel(590, 390, 700, 450, 0xFF0000u));
}

// The brush is kept in design pixels: on a screen of half the design's size it shows at half
// its size, as the objects it places do.
TEST_F(PaletteTest, PointerShowsTheBrushAtTheScreensScale) {
  engine.config.screenWidth = 640;
  engine.config.screenHeight = 400;
  engine.editor.selectedType = 3;
  engine.typeWidth[3] = 20;
  engine.typeHeight[3] = 10;
  engine.input.mouseX = 300;
  engine.input.mouseY = 200;
  DrawTypePointer();
  // A config size of 640x400 against 1280x800 pixels halves the brush: 20x10 becomes 10x5,
  // covering x 300..309 and y 200..204.
  EXPECT_EQ(Pixel(309, 204), 0xFF0000u);
  EXPECT_EQ(Pixel(310, 204), 0u);
  EXPECT_EQ(Pixel(309, 205), 0u);
}

// The block's rows, designed 16 pixels apart, where the readable font puts them.
int StatusRow(int designY) {
  BeginDrawing(BackBufferDrawTarget());
  const int y = ScaledDesignRow(designY, SelectPanelFont());
  EndDrawing();
  return y;
}

TEST_F(PaletteTest, BuildStatusRowsAndTheMissingLastBuildRow) {
  const uint32_t grey = 0x646464u;
  // Each check lies strictly between two measured rows, one pixel in from each, so it sees only
  // that row's background.
  const int lastBuild = StatusRow(144), layer = StatusRow(160), zoraId = StatusRow(174);
  DrawBuildStatus();
  EXPECT_TRUE(AnyPixel(0, lastBuild + 1, 300, layer - 1, grey)) << "\"Last BUILD:\" row on grey";
  EXPECT_TRUE(AnyPixel(0, StatusRow(96), 200, StatusRow(112), 0xFFFF00u));
  EXPECT_TRUE(AnyPixel(0, StatusRow(336), 200, StatusRow(352), 0x000096u))
      << "GameLEVEL on dark blue";
  // UseScreen clears the frame and resets the engine, so build mode is set again before the second
  // draw.
  UseScreen(1280, 800);
  engine.config.buildMode = 1;
  engine.world.lastObject = -1;
  DrawBuildStatus();
  EXPECT_FALSE(AnyPixel(0, lastBuild + 1, 300, layer - 1, grey))
      << "no \"Last BUILD:\" row without objects";
  EXPECT_TRUE(AnyPixel(0, layer + 1, 300, zoraId - 1, grey)) << "the layer row is still there";
  UseScreen(1280, 800);
  engine.config.buildMode = 0;
  DrawBuildStatus();
  EXPECT_FALSE(AnyPixel(0, 0, 400, 400, grey)) << "nothing outside build mode";
}

}  // namespace
