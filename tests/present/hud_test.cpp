#include "overlay_fixture.h"
#include "present/overlays.h"
#include "present/panel_metrics.h"
#include "present/screen_text.h"
#include "runtime/draw/drawing2d.h"

#include <utility>

namespace {

using HudTest = OverlayTest;

TEST_F(HudTest, HealthBarShowsBandsOfTenHitPoints) {
  engine.world.hudBarX = 10;
  DrawHud();
  // hp 25 of 25: widths 125, 75 and 25 at y 16..39; the shortest band is drawn last.
  const int y = 20;
  EXPECT_EQ(Pixel(10 + 124, y), 0x001900u) << "full band: PackColour(0, 25, 0)";
  EXPECT_EQ(Pixel(10 + 125, y), 0u);
  EXPECT_EQ(Pixel(10 + 74, y), 0x0A0F00u) << "second band: PackColour(10, 15, 0)";
  EXPECT_EQ(Pixel(10 + 24, y), 0x140500u) << "last band: PackColour(20, 5, 0)";
  EXPECT_EQ(Pixel(10, 16), 0x140500u);
  EXPECT_EQ(Pixel(10, 39), 0x140500u);
  EXPECT_EQ(Pixel(10, 40), 0u);
  EXPECT_EQ(Pixel(10, 15), 0u);
}

TEST_F(HudTest, HealthBarFollowsTheScreenScale) {
  engine.screen.desktopScaleX = 2.0f;
  engine.screen.desktopScaleY = 0.5f;
  engine.world.playAreaTop = 100;
  engine.world.hudBarX = 10;
  DrawHud();
  // x 20, y 100 + 8, widths 250 / 150 / 50, height 12.
  EXPECT_NE(Pixel(20 + 249, 108), 0u);
  EXPECT_EQ(Pixel(20 + 250, 108), 0u);
  EXPECT_NE(Pixel(20, 119), 0u);
  EXPECT_EQ(Pixel(20, 120), 0u);
}

TEST_F(HudTest, NoHitPointsOrNoPlayerDrawsNoBar) {
  for (int hp : {0, -5}) {
    engine.objects[0].hp = hp;
    DrawHud();
    EXPECT_FALSE(AnyPixel(0, 0, 400, 60, 0x001900u)) << hp;
  }
  engine.sim.playerObject = 99;
  DrawHud();  // no such object: nothing drawn, no crash
}

TEST_F(HudTest, LetterboxBarsUseTheBorderColour) {
  engine.objects[0].hp = 0;
  engine.config.borderColourR = 200;
  engine.world.playAreaTop = 152;
  engine.world.playAreaBottom = 800 - 152;
  DrawHud();
  const uint32_t border = 0xC80101u;  // PackColour(200, 1, 1)
  EXPECT_EQ(Pixel(0, 0), border);
  EXPECT_EQ(Pixel(1279, 151), border);
  EXPECT_EQ(Pixel(640, 152), 0u);
  EXPECT_EQ(Pixel(640, 647), 0u);
  EXPECT_EQ(Pixel(0, 648), border);
  EXPECT_EQ(Pixel(1279, 799), border);
}

TEST_F(HudTest, TitleLinesShowOnlyWhileTheTitleLevelIsLoaded) {
  const uint32_t title = 0xFFC800u;
  const int x = 1280 / 6;
  // Rows 2 to 7 of 18 points lie between y 800 - 126 and 800 - 36 + a line.
  engine.config.promo = kPromoWithoutDebug;
  DrawHud();
  EXPECT_FALSE(AnyPixel(x, 800 - 130, 1280, 800 - 10, title));
  engine.flow.loadedLevel = 0;
  DrawHud();
  EXPECT_TRUE(AnyPixel(x, 800 - 7 * 18, x + 400, 800 - 6 * 18, title)) << "row 7";
  EXPECT_TRUE(AnyPixel(x, 800 - 2 * 18, x + 400, 800 - 18, title)) << "row 2";
  EXPECT_FALSE(AnyPixel(0, 0, x - 1, 800, title)) << "nothing left of screenWidth / 6";
}

// The status font grows with the screen (24 points at 1.35), so its rows step by 24 pixels
// there; rows of 18 would run the title lines into each other.
TEST_F(HudTest, TitleRowsStepByTheFontSizeOfTheScreen) {
  const uint32_t title = 0xFFC800u;
  UseScreen(1920, 1080);
  engine.screen.desktopScaleY = 1.35f;
  engine.flow.loadedLevel = 0;
  engine.config.promo = kPromoWithoutDebug;
  DrawHud();
  const int x = 1920 / 6;
  EXPECT_TRUE(AnyPixel(x, 1080 - 7 * 24, x + 400, 1080 - 7 * 24 + 16, title)) << "row 7";
  EXPECT_FALSE(AnyPixel(x, 1080 - 7 * 24 - 20, x + 400, 1080 - 7 * 24, title)) << "above row 7";
  EXPECT_TRUE(AnyPixel(x, 1080 - 2 * 24, x + 400, 1080 - 2 * 24 + 16, title)) << "row 2";
}

// While Pause holds the world the game says so, right of where the full health bar ends;
// the editor, which stands still anyway, does not.
TEST_F(HudTest, HeldWorldIsSignedInTheGameOnly) {
  const uint32_t title = 0xFFC800u;
  engine.world.hudBarX = 176;
  const int x = 176 + 25 * 5 + 16;  // the bar of 25 hit points ends at 301
  DrawHud();
  EXPECT_FALSE(AnyPixel(0, 0, 1280, 60, title)) << "running: no sign";
  engine.sim.simulationRunning = false;
  DrawHud();
  EXPECT_TRUE(AnyPixel(x, 16, x + 120, 50, title)) << "held: the sign";
  EXPECT_FALSE(AnyPixel(0, 0, x - 1, 60, title)) << "the sign leaves the bar free";
  UseScreen(1280, 800);
  engine.sim.simulationRunning = false;
  engine.config.buildMode = 1;
  DrawHud();
  EXPECT_FALSE(AnyPixel(0, 0, 1280, 60, title)) << "editor: no sign";
}

// The warning names the display the player sees, bars included, not the field inside them,
// and stands on the title only, where it hides no play.
TEST_F(HudTest, ResolutionWarningIsDecidedOnTheDisplayAndShownOnTheTitle) {
  const uint32_t title = 0xFFC800u;
  struct Case {
    int displayWidth, fieldWidth, fieldHeight, level;
    bool warned;
  };
  const Case cases[] = {
      {800, 800, 500, 0, true},    // a window 800 wide
      {1024, 960, 600, 0, false},  // 1024 x 600: the field is 960 wide between bars
      {1000, 1000, 625, 0, true},  {800, 800, 500, 1, false},  // in play: nothing over the field
      {1280, 1280, 800, 0, false},
  };
  for (const Case& c : cases) {
    UseScreen(c.fieldWidth, c.fieldHeight);
    engine.screen.displayPixelWidth = c.displayWidth;
    engine.objects[0].hp = 0;
    engine.flow.loadedLevel = engine.flow.currentLevel = c.level;
    engine.config.promo = kPromoWithoutDebug;
    EXPECT_EQ(DisplayBelowSupportedWidth(), c.displayWidth < 1024);
    DrawHud();
    // The warning's rows lie above the title's highest (row 7 and a free row).
    const int warningBottom = c.fieldHeight - 9 * 18;
    EXPECT_EQ(AnyPixel(0, 0, c.fieldWidth, warningBottom, title), c.warned)
        << c.displayWidth << " wide, level " << c.level;
  }
  EXPECT_EQ(ResolutionWarning(800).substr(0, 26), "HORIZONTAL RESOLUTION 800 ");
}

// The title's lines stand above the debug block a data set can switch on, never through it.
TEST_F(HudTest, TitleStandsAboveTheDebugBlock) {
  const uint32_t title = 0xFFC800u;
  for (const auto& [width, height] :
       {std::pair{800, 500}, std::pair{1280, 800}, std::pair{1920, 1200}}) {
    UseScreen(width, height);
    engine.screen.displayPixelWidth = width;
    engine.flow.loadedLevel = engine.flow.currentLevel = 0;
    engine.objects[0].hp = 0;
    BeginDrawing(BackBufferDrawTarget());
    const int debugTop = DebugOverlayTopInPass();
    EndDrawing();
    DrawHud();
    EXPECT_TRUE(AnyPixel(0, 0, width, debugTop, title)) << width;
    EXPECT_FALSE(AnyPixel(0, debugTop, width, height, title))
        << width << ": title text in the debug block";
  }
}

// In the editor the status block stands at the left edge: the title keeps right of it.
TEST_F(HudTest, TitleKeepsRightOfTheEditorStatusBlock) {
  const uint32_t title = 0xFFC800u;
  UseScreen(800, 500);
  engine.flow.loadedLevel = engine.flow.currentLevel = 0;
  engine.objects[0].hp = 0;
  engine.config.promo = kPromoWithoutDebug;
  engine.config.buildMode = 1;
  BeginDrawing(BackBufferDrawTarget());
  const int statusRight = BuildStatusWidthInPass();
  EndDrawing();
  DrawHud();
  EXPECT_TRUE(AnyPixel(statusRight, 0, 800, 500, title));
  EXPECT_FALSE(AnyPixel(0, 0, statusRight, 500, title)) << "title text under the status block";
}

TEST_F(HudTest, DebugOverlayStandsAtItsDesignPlaceGrownWithItsFont) {
  const uint32_t orange = 0xFF6400u;
  BeginDrawing(BackBufferDrawTarget());
  const PanelMetrics m = SelectPanelFont();
  EndDrawing();
  const int x = 1280 - ScaledDesignRow(600, m);
  DrawDebugOverlay();
  EXPECT_TRUE(AnyPixel(x, 800 - ScaledDesignRow(218, m), 1280, 800 - 20, orange));
  EXPECT_FALSE(AnyPixel(0, 0, x - 1, 800, orange)) << "nothing left of its place";
  EXPECT_FALSE(AnyPixel(1279, 0, 1280, 800, orange)) << "no line runs off the right edge";
  UseScreen(1280, 800);
  engine.config.promo = 8232;
  DrawDebugOverlay();
  EXPECT_FALSE(AnyPixel(0, 0, 1280, 800, orange));
  UseScreen(500, 400);  // narrower than its lines: from the left edge, no crash
  DrawDebugOverlay();
  EXPECT_TRUE(AnyPixel(0, 0, 500, 400, orange));
}

}  // namespace
