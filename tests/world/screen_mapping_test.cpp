#include "world/screen_mapping.h"

#include <gtest/gtest.h>

#include <cmath>

#include "world/object_ids.h"
#include "world/object_table.h"
#include "world_test_support.h"

namespace {

class ScaleObjectTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ResetEngineState();
    engine.config.resBaseW = 1280;
    engine.config.resBaseH = 800;
  }
  void Screen(float width, float height) {
    engine.config.screenWidth = width;
    engine.config.screenHeight = height;
  }
  // Object 0 stored at (x, y) sized w x h in design pixels.
  WorldObject& Stored(float x, float y, float w, float h) {
    WorldObject& o = engine.objects[0];
    o.baseX = x;
    o.baseY = y;
    o.baseWidth = w;
    o.baseHeight = h;
    return o;
  }
};

struct ScreenCase {
  float width, height;
  float scaleX, scaleY, letterboxTop;
};

TEST_F(ScaleObjectTest, ScreensOfOtherAspectsGetTheirFactorsAndLetterbox) {
  const ScreenCase cases[] = {
      {1280, 1024, 1.00f, 0.90f, 152},  // 1.25: 16:9 band of 720 rows
      {1680, 1050, 1.31f, 1.31f, 0},    // 1.6: no letterbox computed
      {1440, 960, 1.13f, 1.10f, 0},     // 1.5: 1.125 is a tie; 1.2 - (1.6 - 1.5); margin < 0 -> 0
      {1440, 900, 1.13f, 1.13f, 0},     // 1.6: both factors are the tie 1.125
      {1920, 1080, 1.50f, 1.35f, 0},    // 1.78: band fills the screen
      {1024, 768, 0.80f, 0.72f, 96},    // 1.33: band of 576 rows
      // 1.6 rounded to whole pixels is 1.6: no margin cuts the bottom off
      {1229, 768, 0.96f, 0.96f, 0},     // 1228.8 x 768 as a window of whole pixels
      {1228.8f, 768, 0.96f, 0.96f, 0},  // the window size itself, worked out from a desktop
      {1366, 854, 1.07f, 1.07f, 0},     // 853.75 rounded
  };
  for (const ScreenCase& c : cases) {
    SCOPED_TRACE(testing::Message() << c.width << " x " << c.height);
    engine.world.letterboxTop = 0;
    Screen(c.width, c.height);
    ScaleObject(0);
    EXPECT_FLOAT_EQ(engine.screen.desktopScaleX, c.scaleX);
    EXPECT_FLOAT_EQ(engine.screen.desktopScaleY, c.scaleY);
    EXPECT_FLOAT_EQ(engine.world.letterboxTop, c.letterboxTop);
    EXPECT_FLOAT_EQ(engine.world.playAreaTop, c.letterboxTop);
    EXPECT_FLOAT_EQ(engine.world.playAreaBottom, c.height - c.letterboxTop);
    EXPECT_FLOAT_EQ(engine.world.playAreaRight, c.width);
    EXPECT_FLOAT_EQ(engine.world.screenAspect, c.width / c.height);
  }
}

TEST_F(ScaleObjectTest, LetterboxedScreenPlacesAndSizesTheObject) {
  Screen(1280, 1024);
  WorldObject& o = Stored(100, 100, 64, 64);
  ScaleObject(0);
  EXPECT_EQ(o.x, 100);
  EXPECT_EQ(o.y, 242);
  EXPECT_FLOAT_EQ(o.fx, 100);
  EXPECT_FLOAT_EQ(o.fy, 242);
  EXPECT_FLOAT_EQ(o.width, 64);
  EXPECT_FLOAT_EQ(o.height, 57.6f);
}

TEST_F(ScaleObjectTest, ReferenceAspectKeepsThePreviousLetterbox) {
  engine.world.letterboxTop = 40;
  Screen(1280, 800);
  WorldObject& o = Stored(10, 10, 8, 8);
  ScaleObject(0);
  EXPECT_FLOAT_EQ(engine.world.letterboxTop, 40);
  EXPECT_EQ(o.y, 50);
}

TEST_F(ScaleObjectTest, FactorsAreQuantisedToHundredths) {
  engine.config.resBaseW = 1200;
  engine.config.resBaseH = 750;
  Screen(1600, 1000);  // 1.3333 in both directions, aspect 1.6
  WorldObject& o = Stored(300, 300, 30, 30);
  ScaleObject(0);
  EXPECT_FLOAT_EQ(engine.screen.desktopScaleX, 1.33f);
  EXPECT_EQ(o.x, 399);
  EXPECT_EQ(o.y, 399);
}

// A factor of exactly 1.125 reads 1.13, so the design's far corner reaches the screen's.
TEST_F(ScaleObjectTest, TiedFactorsRoundUpSoTheFarCornerReachesTheEdge) {
  Screen(1440, 900);
  WorldObject& o = Stored(1200, 750, 80, 50);
  ScaleObject(0);
  EXPECT_EQ(o.x, 1356);  // 1200 x 1.13
  EXPECT_EQ(o.y, 848);   // 750 x 1.13 = 847.5, halves to even
  EXPECT_GE(o.x + o.width, 1440.0f);
  EXPECT_GE(o.y + o.height, 900.0f);
}

TEST_F(ScaleObjectTest, DesignPositionsRoundHalvesToEven) {
  Screen(1280, 800);
  WorldObject& o = Stored(2.5f, 3.5f, 1, 1);
  ScaleObject(0);
  EXPECT_EQ(o.x, 2);
  EXPECT_EQ(o.y, 4);
}

TEST_F(ScaleObjectTest, RescalingRepeatsPlacementButMultipliesUnbackedValuesAgain) {
  Screen(2560, 1600);  // factors 2, aspect 1.6
  WorldObject& o = Stored(10, 20, 30, 40);
  o.velo = 1.5f;
  o.globalScrollH = 1;
  o.globalScrollV = -2;
  o.shadowOffsetX = 3;
  o.shadowOffsetY = 5;
  ScaleObject(0);
  EXPECT_EQ(o.x, 20);
  EXPECT_EQ(o.y, 40);
  EXPECT_FLOAT_EQ(o.velo, 3);
  EXPECT_FLOAT_EQ(o.globalScrollH, 2);
  EXPECT_FLOAT_EQ(o.globalScrollV, -4);
  EXPECT_EQ(o.shadowOffsetX, 6);
  EXPECT_EQ(o.shadowOffsetY, 10);
  ScaleObject(0);
  EXPECT_EQ(o.x, 20);
  EXPECT_EQ(o.y, 40);
  EXPECT_FLOAT_EQ(o.width, 60);
  EXPECT_FLOAT_EQ(o.height, 80);
  EXPECT_FLOAT_EQ(o.velo, 6);
  EXPECT_FLOAT_EQ(o.globalScrollH, 4);
  EXPECT_EQ(o.shadowOffsetY, 20);
}

TEST_F(ScaleObjectTest, AnchoredStatusPanelSitsAtTheLetterboxTop) {
  Screen(1280, 1024);
  WorldObject& o = Stored(300, 200, 500, 40);
  o.x = 300;
  o.y = 200;
  o.width = 500;
  o.id = object_id::kHudPanel;
  AnchorObject(0);
  EXPECT_FLOAT_EQ(engine.world.hudBarX, 500);
  ScaleObject(0);
  EXPECT_EQ(o.x, 0);
  EXPECT_EQ(o.y, 152);
}

TEST_F(ScaleObjectTest, NoScreenGivesNoUndefinedPlacement) {
  Screen(0, 0);
  WorldObject& o = Stored(100, 100, 10, 10);
  ScaleObject(0);  // 0 / 0 everywhere: must not crash
  ScaleObject(-1);
  ScaleObject(1 << 30);
  EXPECT_FLOAT_EQ(o.baseX, 100);
}

TEST(DesignFromScreen, InvertsThePlacementToTheNearestDesignPixel) {
  ScreenMapping mapping;
  mapping.scaleX = 1.0f;
  mapping.scaleY = 0.9f;
  mapping.letterboxTop = 152;
  for (int y : {152, 200, 243, 871}) {
    SCOPED_TRACE(y);
    DesignPlacement design = DesignFromScreen({17, y, 32, 16}, mapping);
    EXPECT_EQ(PlaceOnScreen(design.x, design.y, 32, 16, mapping).y, y);
    EXPECT_EQ(design.x, 17);
    EXPECT_EQ(design.width, 32);
    EXPECT_EQ(design.height, 18);  // 16 / 0.9 = 17.8
  }
}

TEST(DesignFromScreen, WithoutScaleFactorsKeepsScreenValues) {
  ScreenMapping none;
  DesignPlacement design = DesignFromScreen({5, 6, 7.5f, 8.5f}, none);
  EXPECT_EQ(design.x, 5);
  EXPECT_EQ(design.y, 6);
  EXPECT_EQ(design.width, 8);
  EXPECT_EQ(design.height, 8);
}

}  // namespace

namespace {

struct AreaCase {
  int width, height;
  bool keepShape;
  ScreenArea expected;
};

// Every screen shape shows the whole design: the shapes with a rule of their own keep it
// unless the player asked for bars, every other one gets the design's shape and bars.
TEST(FitScreenArea, FitsTheDesignWhereItsMappingWouldCutItOff) {
  const AreaCase cases[] = {
      {1280, 800, false, {0, 0, 1280, 800, false}},  // the design's own shape
      {1280, 800, true, {0, 0, 1280, 800, false}},
      {1229, 768, false, {0, 0, 1229, 768, false}},    // 1.6 in whole pixels
      {1920, 1080, false, {0, 0, 1920, 1080, false}},  // 16:9 keeps its stretch
      {1280, 1024, false, {0, 0, 1280, 1024, false}},  // 5:4 keeps its band
      {1920, 1080, true, {96, 0, 1728, 1080, true}},   // ... or gets bars when asked
      {1280, 1024, true, {0, 112, 1280, 800, true}},
      {2560, 1080, false, {416, 0, 1728, 1080, true}},  // 21:9: pillarbox
      {1024, 600, false, {32, 0, 960, 600, true}},
      {1200, 600, false, {120, 0, 960, 600, true}},
      {2256, 1504, false, {0, 47, 2256, 1410, true}},  // 3:2: letterbox
      {5120, 1440, false, {1408, 0, 2304, 1440, true}},
  };
  for (const AreaCase& c : cases) {
    SCOPED_TRACE(std::to_string(c.width) + "x" + std::to_string(c.height) +
                 (c.keepShape ? " keep" : ""));
    EXPECT_EQ(FitScreenArea(c.width, c.height, 1280, 800, 1.6f, c.keepShape), c.expected);
  }
}

TEST(FitScreenArea, WithoutADesignShapeOrScreenUsesTheWholeArea) {
  EXPECT_EQ(FitScreenArea(2560, 1080, 1, 1, 1.6f, true), (ScreenArea{0, 0, 2560, 1080, false}));
  EXPECT_EQ(FitScreenArea(0, 0, 1280, 800, 1.6f, true), (ScreenArea{0, 0, 0, 0, false}));
}

TEST_F(ScaleObjectTest, AFittedScreenScalesAlikeBothWaysWhateverTheDesignShape) {
  engine.config.resBaseW = 900;
  engine.config.resBaseH = 600;  // 1.5, a shape without a rule of its own
  SetScreenFitted(true);
  Screen(1350, 900);
  WorldObject& o = Stored(100, 500, 30, 30);
  ScaleObject(0);
  SetScreenFitted(false);
  EXPECT_FLOAT_EQ(engine.screen.desktopScaleX, 1.5f);
  EXPECT_FLOAT_EQ(engine.screen.desktopScaleY, 1.5f);
  EXPECT_EQ(o.y, 750);
  EXPECT_FLOAT_EQ(engine.world.playAreaBottom, 900);
}

}  // namespace
