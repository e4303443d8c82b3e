#include "overlay_fixture.h"
#include "present/overlays.h"

namespace {

using HudTest = OverlayTest;

TEST_F(HudTest, HealthBarShowsBandsOfTenHitPoints) {
  engine.hudBarX = 10;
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
  engine.desktopScaleX = 2.0f;
  engine.desktopScaleY = 0.5f;
  engine.playAreaTop = 100;
  engine.hudBarX = 10;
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
  engine.playerObject = 99;
  DrawHud();   // no such object: nothing drawn, no crash
}

TEST_F(HudTest, LetterboxBarsUseTheBorderColour) {
  engine.objects[0].hp = 0;
  engine.borderColourR = 200;
  engine.playAreaTop = 152;
  engine.playAreaBottom = 800 - 152;
  DrawHud();
  const uint32_t border = 0xC80101u;   // PackColour(200, 1, 1)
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
  DrawHud();
  EXPECT_FALSE(AnyPixel(x, 800 - 130, 1280, 800 - 10, title));
  engine.loadedLevel = 0;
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
  engine.desktopScaleY = 1.35f;
  engine.loadedLevel = 0;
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
  engine.hudBarX = 176;
  const int x = 176 + 25 * 5 + 16;   // the bar of 25 hit points ends at 301
  DrawHud();
  EXPECT_FALSE(AnyPixel(0, 0, 1280, 60, title)) << "running: no sign";
  engine.simulationRunning = 0;
  DrawHud();
  EXPECT_TRUE(AnyPixel(x, 16, x + 120, 50, title)) << "held: the sign";
  EXPECT_FALSE(AnyPixel(0, 0, x - 1, 60, title)) << "the sign leaves the bar free";
  UseScreen(1280, 800);
  engine.simulationRunning = 0;
  engine.buildMode = 1;
  DrawHud();
  EXPECT_FALSE(AnyPixel(0, 0, 1280, 60, title)) << "editor: no sign";
}

TEST_F(HudTest, ResolutionWarningShowsBelow1024Pixels) {
  const uint32_t title = 0xFFC800u;
  UseScreen(800, 600);
  engine.objects[0].hp = 0;
  DrawHud();
  const int x = 800 / 6, y = 600 - 12 * 18;
  EXPECT_TRUE(AnyPixel(x, y, 800, y + 18, title));
  UseScreen(1024, 768);
  DrawHud();
  EXPECT_FALSE(AnyPixel(0, 0, 1024, 768, title));
}

TEST_F(HudTest, DebugOverlayStandsAtWidthMinus600UnlessSwitchedOff) {
  const uint32_t orange = 0xFF6400u;
  DrawDebugOverlay();
  EXPECT_TRUE(AnyPixel(680, 800 - 218, 1280, 800 - 20, orange));
  EXPECT_FALSE(AnyPixel(0, 0, 679, 800, orange)) << "nothing left of x = 680";
  UseScreen(1280, 800);
  engine.promo = 8232;
  DrawDebugOverlay();
  EXPECT_FALSE(AnyPixel(0, 0, 1280, 800, orange));
  UseScreen(500, 400);   // narrower than 600: partly off the left edge, no crash
  DrawDebugOverlay();
  EXPECT_TRUE(AnyPixel(0, 400 - 218, 500, 400, orange));
}

}  // namespace
