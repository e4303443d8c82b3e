#include "engine/screen_toggle.h"

#include <gtest/gtest.h>

#include "engine/screen_open.h"
#include "runtime/draw/fonts.h"
#include "runtime/process/runtime_services.h"
#include "runtime/screen/display.h"
#include "runtime/screen/framebuffer.h"
#include "runtime/screen/windows.h"
#include "state/engine_state.h"
#include "world/screen_mapping.h"

namespace {

// A 640 x 400 window on a 1280 x 800 design, with one object that moved away from where its
// world file put it.
class ScreenToggleTest : public testing::Test {
 protected:
  void SetUp() override {
    engine = EngineState{};
    SetStartValues();
    StartRuntimeServices();
    StartMediaServices();
    EngineState& e = engine;
    e.config.resBaseW = 1280;
    e.config.resBaseH = 800;
    e.config.windowMode = 1;
    e.config.screenWidth = 640;
    e.config.screenHeight = 400;
    OpenConfiguredScreen();
    StoreScreenMapping(CurrentScreenMapping());
    e.world.lastObject = 0;
    WorldObject& o = e.objects[0];
    o.baseX = 100;
    o.baseY = 100;
    o.fx = 300;  // moved: design x 600
    o.fy = 50;   // design y 100
    o.x = 300;
    o.y = 50;
    o.width = 32;  // design 64 x 64
    o.height = 32;
    o.velo = 2;
    e.typeTemplates[0].width = 32;
  }
  void TearDown() override {
    CloseAllWindows();
    CloseDisplay();
  }
};

TEST_F(ScreenToggleTest, FullScreenAtTheDesktopSizeAndBackKeepsTheWorldInPlace) {
  ASSERT_GT(DesktopPixelWidth(0), 0);
  const float desktopW = static_cast<float>(DesktopPixelWidth(0));
  const float desktopH = static_cast<float>(DesktopPixelHeight(0));
  SwitchScreenMode();
  EngineState& e = engine;
  EXPECT_EQ(e.config.windowMode, 0);
  EXPECT_EQ(e.config.screenWidth, desktopW);
  EXPECT_EQ(e.config.screenHeight, desktopH);
  EXPECT_EQ(BackBuffer().width, DesktopPixelWidth(0));
  const ScreenMapping full = CurrentScreenMapping();
  const WorldObject& o = e.objects[0];
  EXPECT_NEAR(o.fx, 600 * full.scaleX, 1);
  EXPECT_NEAR(o.fy, 100 * full.scaleY + full.letterboxTop, 1);
  EXPECT_NEAR(o.width, 64 * full.scaleX, 0.5);
  EXPECT_NEAR(e.typeTemplates[0].width, 64 * full.scaleX, 0.5);
  EXPECT_FLOAT_EQ(e.screen.desktopScaleX, full.scaleX);

  SwitchScreenMode();
  EXPECT_EQ(e.config.windowMode, 1);
  EXPECT_EQ(e.config.screenWidth, 640);
  EXPECT_EQ(e.config.screenHeight, 400);
  EXPECT_EQ(BackBuffer().width, 640);
  EXPECT_EQ(e.world.letterboxTop, 0);
  EXPECT_NEAR(o.fx, 300, 1);
  EXPECT_NEAR(o.fy, 50, 1);
  EXPECT_NEAR(o.width, 32, 0.5);
  EXPECT_NEAR(o.velo, 2, 0.01);
  EXPECT_EQ(o.baseX, 100);  // the design values the editor saves stay as they were
}

// The status font was loaded for the old screen's size; the new screen gets its own.
TEST_F(ScreenToggleTest, TheStatusFontIsLoadedAgainForTheNewScreen) {
  EngineState& e = engine;
  const int oldFont = LoadFontFace(-1, "ARIAL", 9, 0);
  ASSERT_TRUE(FontExists(oldFont));
  e.world.hudFont = oldFont;
  e.world.hudFontLoaded = true;
  SwitchScreenMode();
  EXPECT_EQ(e.world.hudFontLoaded, 1);
  EXPECT_TRUE(FontExists(e.world.hudFont));
  EXPECT_NE(e.world.hudFont, oldFont);
  EXPECT_FALSE(FontExists(oldFont)) << "the old font is freed, not left behind";
}

// Play moves an object away from its home; both are carried over, each in proportion. The
// editor's brush is kept in design pixels: it stays, and shows at the new screen's scale.
TEST_F(ScreenToggleTest, PlacePlayMovedHomeAndBrushAreCarriedSeparately) {
  EngineState& e = engine;
  WorldObject& o = e.objects[0];
  o.x = 500;  // design x 1000, home still at design 600
  o.y = 150;  // design y 300, home at design 100
  e.typeWidth = {50, 20};
  e.typeHeight = {25, 10};
  SwitchScreenMode();
  const ScreenMapping full = CurrentScreenMapping();
  EXPECT_NEAR(o.x, 1000 * full.scaleX, 1);
  EXPECT_NEAR(o.y, 300 * full.scaleY + full.letterboxTop, 1);
  EXPECT_NEAR(o.fx, 600 * full.scaleX, 1);
  EXPECT_NEAR(o.fy, 100 * full.scaleY + full.letterboxTop, 1);
  EXPECT_EQ(e.typeWidth[0], 50);
  EXPECT_EQ(e.typeHeight[1], 10);
  EXPECT_NEAR(SizeOnScreen(50, 10).width, 50 * full.scaleX, 0.01);
  EXPECT_NEAR(SizeOnScreen(50, 10).height, 10 * full.scaleY, 0.01);
  SwitchScreenMode();
  EXPECT_NEAR(o.x, 500, 1);
  EXPECT_NEAR(o.y, 150, 1);
  EXPECT_NEAR(o.fx, 300, 1);
  EXPECT_NEAR(o.fy, 50, 1);
  EXPECT_EQ(e.typeWidth[0], 50);
  EXPECT_EQ(e.typeHeight[1], 10);
}

TEST_F(ScreenToggleTest, AnUndonePlacementMovesAlongForRedo) {
  engine.world.lastObject = -1;  // object 0 undone in the editor
  engine.world.redoTop = 0;
  SwitchScreenMode();
  SwitchScreenMode();
  EXPECT_NEAR(engine.objects[0].fx, 300, 1);
  SwitchScreenMode();
  EXPECT_NEAR(engine.objects[0].width, 64 * CurrentScreenMapping().scaleX, 0.5);
}

TEST_F(ScreenToggleTest, WithoutAScreenModeNothingChanges) {
  engine.config.windowMode = 2;
  SwitchScreenMode();
  EXPECT_EQ(engine.config.windowMode, 2);
  EXPECT_EQ(engine.objects[0].fx, 300);
}

}  // namespace
