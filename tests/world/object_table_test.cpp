/*
 * Checks the object table's operations. Reset sizes the table from the configured object count and
 * restarts the head of every record. Type copies convert each field to the object's type.
 * Placement copies leave the shadow and wrap fields alone. Indices outside the tables are ignored,
 * anchoring pins only the status panel, and templates are captured from objects. Each test starts
 * from ResetEngineState, which leaves 3 objects and 514 type templates.
 */
#include "world/object_table.h"

#include <gtest/gtest.h>

#include "world/object_ids.h"
#include "world_test_support.h"

namespace {

class ObjectTableTest : public ::testing::Test {
 protected:
  void SetUp() override { ResetEngineState(); }
};

TEST_F(ObjectTableTest, ResetSizesTheTableAndStartsEveryRecord) {
  engine.objects[1].x = 77;
  engine.objects[1].id = object_id::kEnemy;
  engine.objects[1].postEffect = "GLOW";
  engine.config.worldObjects = 10;
  engine.editor.currentLayer = 3;
  engine.world.lastObject = 5;
  engine.world.redoTop = 5;
  ResetObjectTable();
  // A worldObjects of 10 gives 11 slots, 0 to 10, with objectLimit 10. The table is emptied
  // (lastObject -1) and redoTop goes back to 0.
  ASSERT_EQ(engine.objects.size(), 11u);
  EXPECT_EQ(engine.world.lastObject, -1);
  EXPECT_EQ(engine.world.objectLimit, 10);
  EXPECT_EQ(engine.world.redoTop, 0);
  for (const WorldObject& o : engine.objects) {
    EXPECT_EQ(o.transparency, 255);
    EXPECT_EQ(o.touchTransparency, 255);
    EXPECT_EQ(o.active, 1);
    // Every fresh record takes the editor's current layer, 3 here.
    EXPECT_EQ(o.layer, 3);
  }
  // The head of a record starts over; its tail from `flire` on is kept.
  EXPECT_EQ(engine.objects[1].x, 0);
  // id and postEffect come after `flire` in the record, so slot 1 keeps them across the reset.
  EXPECT_EQ(engine.objects[1].id, object_id::kEnemy);
  EXPECT_EQ(engine.objects[1].postEffect, "GLOW");
  EXPECT_EQ(engine.objects[10].id, 0);
}

TEST_F(ObjectTableTest, ResetKeepsHostileSizesInsideTheTable) {
  // A negative count leaves an empty table with a negative limit.
  engine.config.worldObjects = -7;
  ResetObjectTable();
  EXPECT_TRUE(engine.objects.empty());
  EXPECT_LT(engine.world.objectLimit, 0);

  // The largest int is capped to a smaller table, and objectLimit stays one below its size.
  engine.config.worldObjects = 2147483647;
  ResetObjectTable();
  EXPECT_LT(engine.objects.size(), 2147483647u);
  EXPECT_EQ(engine.world.objectLimit, static_cast<int>(engine.objects.size()) - 1);
}

TEST_F(ObjectTableTest, CopyingATypeConvertsEachField) {
  TileType& t = engine.tileTypes[1];
  t.gravity = 2.5f;
  t.launch = 3.5f;
  t.emitter = -1;
  t.isEmuMousePointer = 300;  // only the low 8 bits survive
  t.isHwMousePointer = -1;
  t.move = 4;
  t.playerMove = -2;
  t.shadowOffsetX = 1.5f;
  t.shadowZoom = 2.5f;
  t.velo = 2.75f;
  t.active = 1;
  t.id = object_id::kIntroBanner;
  t.loopH = -1;
  t.postEffect = "GLOW";
  WorldObject& o = engine.objects[0];
  o.fadeStep = 9;
  o.x = 123;
  o.layer = 4;
  CopyTypeIntoObject(0, 1);
  // 2.5 becomes 2 and 3.5 becomes 4: halves go to the even neighbour.
  EXPECT_EQ(o.gravity, 2);
  EXPECT_EQ(o.launch, 4);
  EXPECT_EQ(o.emitter, -1);
  // 300 keeps only its low 8 bits, which leaves 44.
  EXPECT_EQ(o.isEmuMousePointer, 44);
  EXPECT_EQ(o.isHwMousePointer, -1);
  EXPECT_FLOAT_EQ(o.move, 4);
  EXPECT_FLOAT_EQ(o.playerMove, -2);
  EXPECT_EQ(o.shadowOffsetX, 2);
  EXPECT_EQ(o.shadowZoom, 2);
  EXPECT_FLOAT_EQ(o.velo, 2.75f);
  EXPECT_EQ(o.active, 1);
  EXPECT_EQ(o.id, object_id::kIntroBanner);
  EXPECT_EQ(o.loopH, -1);
  EXPECT_EQ(o.postEffect, "GLOW");
  // fadeStep starts over at 0, while the placement fields x and layer stay as the object held
  // them.
  EXPECT_EQ(o.fadeStep, 0);
  EXPECT_EQ(o.x, 123);  // placement is the loader's
  EXPECT_EQ(o.layer, 4);
}

TEST_F(ObjectTableTest, PlacementCopyLeavesShadowAndWrapFieldsAsTheRecordHeld) {
  TileType& t = engine.tileTypes[2];
  t.shadowOffsetX = t.shadowOffsetY = t.shadowZoom = 9;
  t.noStopOnCollision = 1;
  t.loopH = 1;
  t.hp = 5;
  WorldObject& o = engine.objects[0];
  o.shadowOffsetX = 3;
  o.loopH = -1;
  // The placement copy takes hp from the type. The shadow fields, noStopOnCollision and loopH keep
  // the slot's values: 3 and -1 as planted, 0 for the rest.
  CopyPlacedTypeIntoObject(0, 2);
  EXPECT_EQ(o.hp, 5);
  EXPECT_EQ(o.shadowOffsetX, 3);
  EXPECT_EQ(o.shadowOffsetY, 0);
  EXPECT_EQ(o.shadowZoom, 0);
  EXPECT_EQ(o.noStopOnCollision, 0);
  EXPECT_EQ(o.loopH, -1);
  // The full copy then overwrites them with the type's 9 and 1.
  CopyTypeIntoObject(0, 2);
  EXPECT_EQ(o.shadowOffsetX, 9);
  EXPECT_EQ(o.loopH, 1);
}

TEST_F(ObjectTableTest, OperationsIgnoreIndicesOutsideTheTables) {
  engine.objects[0].type = 600;  // beyond the templates
  CaptureTypeTemplate(0);
  engine.objects[0].type = -1;
  CaptureTypeTemplate(0);
  CaptureTypeTemplate(-1);
  CaptureTypeTemplate(3);
  CopyTypeIntoObject(0, 3);
  CopyTypeIntoObject(0, -1);
  CopyTypeIntoObject(5, 0);
  AnchorObject(-1);
  AnchorObject(99);
  // The table sizes afterwards show that no out-of-range call grew either table.
  EXPECT_EQ(engine.typeTemplates.size(), 514u);
  EXPECT_EQ(engine.objects.size(), 3u);
}

TEST_F(ObjectTableTest, AnchorPinsOnlyStatusPanels) {
  WorldObject& panel = engine.objects[0];
  panel.id = object_id::kHudPanel;
  panel.x = panel.y = 300;
  panel.fx = panel.fy = panel.baseX = panel.baseY = 300;
  panel.width = 250;
  AnchorObject(0);
  // The panel moves to 0, 0, its float positions are zeroed, and hudBarX takes its width of 250.
  EXPECT_EQ(panel.x, 0);
  EXPECT_EQ(panel.y, 0);
  EXPECT_FLOAT_EQ(panel.fx + panel.fy + panel.baseX + panel.baseY, 0);
  EXPECT_FLOAT_EQ(engine.world.hudBarX, 250);

  WorldObject& other = engine.objects[1];
  other.id = object_id::kBonus;
  other.x = 300;
  AnchorObject(1);
  // An object that is not a panel keeps its position, and hudBarX keeps the panel's 250.
  EXPECT_EQ(other.x, 300);
  EXPECT_FLOAT_EQ(engine.world.hudBarX, 250);
}

TEST_F(ObjectTableTest, TemplateHoldsTheLastObjectOfItsType) {
  for (int i : {0, 1}) {
    WorldObject& o = engine.objects[i];
    o.type = 7;
    o.hp = 10 + i;
    o.rotate = 90 + i;
    o.width = 32;
    o.collision = 1;
    o.active = 1;
    CaptureTypeTemplate(i);
  }
  // Both objects are of type 7, so the template holds object 1's values: hp 11 and rotate 91.
  const TypeTemplate& t = engine.typeTemplates[7];
  EXPECT_EQ(t.hp, 11);
  EXPECT_FLOAT_EQ(t.rotate, 91);
  EXPECT_FLOAT_EQ(t.width, 32);
  EXPECT_EQ(t.collision, 1);
  EXPECT_EQ(t.active, 1);
}

}  // namespace
