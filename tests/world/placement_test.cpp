#include "editor_fixture.h"

namespace {

using PlacementTest = EditorTest;

TEST_F(PlacementTest, OnePressPlacesOneObjectAtThePointerOnTheCurrentLayer) {
  engine.currentLayer = 3;
  Pointer(200, 300, true);
  PlaceObject();
  PlaceObject();   // still held: the latch holds
  ASSERT_EQ(engine.lastObject, 0);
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
  EXPECT_EQ(engine.redoTop, 0);
  Pointer(200, 300, false);
  PlaceObject();
  Pointer(260, 300, true);
  PlaceObject();
  EXPECT_EQ(engine.lastObject, 1);
  EXPECT_EQ(engine.redoTop, 1);
}

TEST_F(PlacementTest, ThePaletteRowsTheFullTableAndTypesWithoutPictureRefusePlacement) {
  Click(200, 64);
  EXPECT_EQ(engine.lastObject, -1) << "row 64 belongs to the palette strip";
  Click(200, 65);
  EXPECT_EQ(engine.lastObject, 0);

  engine.selectedType = 5;   // no palette quad
  Click(200, 300);
  EXPECT_EQ(engine.lastObject, 0);

  engine.selectedType = 4;
  for (int i = 0; i < 20; ++i) Click(100 + i, 300);
  EXPECT_EQ(engine.lastObject, 10) << "objectLimit 10 holds objects 0 to 10";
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
  EXPECT_EQ(o.gravity, 2) << "halves go to the even neighbour";
  EXPECT_EQ(o.move, 3.0f);
}

TEST_F(PlacementTest, PlacedObjectsOnANewLayerAreWithinTheLayerWalk) {
  engine.topLayer = 0;
  engine.currentLayer = 5;
  Click(200, 300);
  EXPECT_EQ(engine.topLayer, 5);
}

TEST_F(PlacementTest, WheelScalesTheBrushKeepingItsProportions) {
  struct Case {
    float w, h;
    int wheel;
    bool rightHeld;
    float newW, newH;
  };
  const Case cases[] = {
      {32, 16, 1, false, 34, 16.5f},
      {16, 16, -16, false, 16, 16},    // 16 - 16 is not above 1: refused
      {16, 16, -14, false, 2, 2},
      {32, 16, 1, true, 32, 16},       // right button held: no scaling
      {32, 16, 0, false, 32, 16},
  };
  for (const Case& c : cases) {
    engine.typeWidth[4] = c.w;
    engine.typeHeight[4] = c.h;
    InjectPointerButton(2, c.rightHeld);
    PollPointer();
    engine.mouseWheel = c.wheel;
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
  const Case cases[] = {
      {61, 10, 1},    // just inside item 1
      {60, 10, 4},    // on item 1's left edge: no hit, selection unchanged
      {108, 10, 4},   // item 1 ends before 60 + 48
      {107, 10, 1},
      {61, 48, 4},    // below the strip
      {211, 20, 4},
  };
  for (const Case& c : cases) {
    engine.selectedType = 4;
    Pointer(c.x, c.y, true);
    PickPaletteType();
    EXPECT_EQ(engine.selectedType, c.selected) << c.x << "," << c.y;
  }
  engine.paletteX[2] = engine.paletteX[1];   // overlapping items: the last hit wins
  Pointer(70, 10, true);
  PickPaletteType();
  EXPECT_EQ(engine.selectedType, 2);

  Pointer(70, 10, false);
  engine.selectedType = 4;
  PickPaletteType();
  EXPECT_EQ(engine.selectedType, 4) << "only while the left button is held";
}

}  // namespace
