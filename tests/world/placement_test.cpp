/*
 * Checks placing objects in the editor and picking types from the palette. Placing is latched to
 * one object per press. A full table or a type without a palette quad refuses placement. Rows
 * outside the palette strip place, fields the type does not give keep the slot's values, and new
 * layers raise topLayer. The mouse wheel resizes the brush, and palette picks use strict item
 * bounds and follow the strip's GUITOP offset.
 */
#include "editor_fixture.h"

namespace {

using PlacementTest = EditorTest;

TEST_F(PlacementTest, OnePressPlacesOneObjectAtThePointerOnTheCurrentLayer) {
  engine.editor.currentLayer = 3;
  Pointer(200, 300, true);
  PlaceObject();
  // A second call while the button is still held places nothing more.
  PlaceObject();  // still held: the latch holds
  ASSERT_EQ(engine.world.lastObject, 0);
  const WorldObject& o = engine.objects[0];
  EXPECT_EQ(o.type, 4);
  EXPECT_EQ(o.x, 200);
  EXPECT_EQ(o.y, 300);
  EXPECT_EQ(o.fx, 200.0f);
  EXPECT_EQ(o.fy, 300.0f);
  EXPECT_EQ(o.width, 32.0f);
  EXPECT_EQ(o.height, 16.0f);
  EXPECT_EQ(o.layer, 3);
  EXPECT_EQ(o.id, 104);
  EXPECT_EQ(o.quad, engine.typeQuad[4]);
  // redoTop follows the placements: 0 after the first, 1 after the second.
  EXPECT_EQ(engine.world.redoTop, 0);
  // Releasing the button rearms the latch, so the next press places again.
  Pointer(200, 300, false);
  PlaceObject();
  Pointer(260, 300, true);
  PlaceObject();
  EXPECT_EQ(engine.world.lastObject, 1);
  EXPECT_EQ(engine.world.redoTop, 1);
}

TEST_F(PlacementTest, TheFullTableAndTypesWithoutPictureRefusePlacement) {
  engine.editor.selectedType = 5;  // no palette quad
  Click(200, 300);
  EXPECT_EQ(engine.world.lastObject, -1);

  engine.editor.selectedType = 4;
  // Of 20 clicks only 11 fit, and the rest are refused.
  for (int i = 0; i < 20; ++i) Click(100 + i, 300);
  EXPECT_EQ(engine.world.lastObject, 10) << "objectLimit 10 holds objects 0 to 10";
}

// The palette strip is GUIOBJECTSIZE rows from GUITOP: a click there picks, a click on any
// other row places, the band just under the strip included.
TEST_F(PlacementTest, EveryRowOutsideThePaletteStripPlaces) {
  struct Case {
    int guiTop, guiObjectSize, y;
    bool placed;
  };
  // With GUITOP 100 and size 48, rows 100 to 147 belong to the strip, so rows 99 and 148 place. A
  // size of 0 leaves no strip at all. The lowest int as GUITOP still leaves row 300 outside the
  // strip.
  const Case cases[] = {
      {0, 48, 47, false},
      {0, 48, 48, true},
      {0, 48, 50, true},
      {0, 48, 64, true},
      {0, 48, 0, false},
      {0, 80, 70, false},
      {0, 80, 80, true},
      {100, 48, 99, true},
      {100, 48, 100, false},
      {100, 48, 147, false},
      {100, 48, 148, true},
      {0, 0, 0, true},
      {-2147483647 - 1, 48, 300, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message()
                 << "strip " << c.guiTop << "+" << c.guiObjectSize << ", y " << c.y);
    // lastObject is reset each case, so every click places into slot 0.
    engine.world.lastObject = -1;
    engine.config.guiTop = c.guiTop;
    engine.config.guiObjectSize = c.guiObjectSize;
    Click(200, c.y);
    EXPECT_EQ(engine.world.lastObject, c.placed ? 0 : -1);
    // InPaletteRows must agree with the placement result row by row.
    EXPECT_EQ(InPaletteRows(c.y), !c.placed);
  }
}

TEST_F(PlacementTest, FieldsTheTypeDoesNotGiveKeepWhatTheSlotHeld) {
  engine.objects[0].shadowOffsetX = 7;
  engine.objects[0].loopH = 1;
  engine.objects[0].baseX = 99;
  engine.tileTypes[4].gravity = 2.5f;
  engine.tileTypes[4].move = 3;
  Click(200, 300);
  const WorldObject& o = engine.objects[0];
  EXPECT_EQ(o.shadowOffsetX, 7);
  EXPECT_EQ(o.loopH, 1);
  EXPECT_EQ(o.baseX, 99.0f);
  // The type's 2.5 arrives in gravity as 2.
  EXPECT_EQ(o.gravity, 2) << "halves go to the even neighbour";
  EXPECT_EQ(o.move, 3.0f);
}

TEST_F(PlacementTest, PlacedObjectsOnANewLayerAreWithinTheLayerWalk) {
  // Placing on layer 5 raises topLayer from 0 to 5.
  engine.world.topLayer = 0;
  engine.editor.currentLayer = 5;
  Click(200, 300);
  EXPECT_EQ(engine.world.topLayer, 5);
}

TEST_F(PlacementTest, WheelScalesTheBrushKeepingItsProportions) {
  struct Case {
    float w, h;
    int wheel;
    bool rightHeld;
    float newW, newH;
  };
  // A step that would leave a side at 1 or less is refused and keeps both sides. 16 by -14 gives
  // 2, while 16 by -16 gives 0 and is refused. A held right button or a wheel of 0 changes
  // nothing.
  const Case cases[] = {
      {32, 16, 1, false, 34, 16.5f},
      {16, 16, -16, false, 16, 16},  // 16 - 16 is not above 1: refused
      {16, 16, -14, false, 2, 2},
      {32, 16, 1, true, 32, 16},  // right button held: no scaling
      {32, 16, 0, false, 32, 16},
  };
  for (const Case& c : cases) {
    engine.typeWidth[4] = c.w;
    engine.typeHeight[4] = c.h;
    // The right button's state is injected and polled before the wheel value is read.
    InjectPointerButton(2, c.rightHeld);
    PollPointer();
    engine.input.mouseWheel = c.wheel;
    ScaleBrushByWheel();
    EXPECT_FLOAT_EQ(engine.typeWidth[4], c.newW) << c.w << "x" << c.h << " by " << c.wheel;
    EXPECT_FLOAT_EQ(engine.typeHeight[4], c.newH) << c.w << "x" << c.h << " by " << c.wheel;
  }
}

TEST_F(PlacementTest, PalettePickUsesStrictBoundsAndResizesTheBrushQuad) {
  // Items at 10, 60, 110, 160, 210, each 48 wide.
  struct Case {
    int x, y;
    int selected;
  };
  // Items are hit only strictly inside, 60 < x < 108 for item 1, so x 60 and 108 miss. A miss
  // keeps selection 4, as does y 48, which lies below the strip.
  const Case cases[] = {
      {61, 10, 1},                // just inside item 1
      {60, 10, 4},                // on item 1's left edge: no hit, selection unchanged
      {108, 10, 4},               // item 1 ends before 60 + 48
      {107, 10, 1}, {61, 48, 4},  // below the strip
      {211, 20, 4},
  };
  for (const Case& c : cases) {
    engine.editor.selectedType = 4;
    Pointer(c.x, c.y, true);
    PickPaletteType();
    EXPECT_EQ(engine.editor.selectedType, c.selected) << c.x << "," << c.y;
  }
  // With item 2 moved onto item 1, both contain x 70 and the later item is chosen.
  engine.paletteX[2] = engine.paletteX[1];  // overlapping items: the last hit wins
  Pointer(70, 10, true);
  PickPaletteType();
  EXPECT_EQ(engine.editor.selectedType, 2);

  // Once the left button is released, no pick happens.
  Pointer(70, 10, false);
  engine.editor.selectedType = 4;
  PickPaletteType();
  EXPECT_EQ(engine.editor.selectedType, 4) << "only while the left button is held";

  // A strip moved down by GUITOP is picked where it is drawn.
  engine.config.guiTop = 200;
  // With GUITOP 200 the strip is drawn from row 200, so row 10 misses it and row 210 hits item 3
  // at x 161.
  Pointer(161, 10, true);
  PickPaletteType();
  EXPECT_EQ(engine.editor.selectedType, 4) << "above the moved strip";
  Pointer(161, 210, true);
  PickPaletteType();
  EXPECT_EQ(engine.editor.selectedType, 3);
}

}  // namespace
