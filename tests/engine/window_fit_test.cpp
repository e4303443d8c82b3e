#include "engine/window_fit.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

namespace {

struct FitCase {
  const char* name;
  WindowSize asked, usable;
  float designWidth, designHeight;
  WindowSize expected;
};

class WindowFit : public ::testing::TestWithParam<FitCase> {};

TEST_P(WindowFit, ShrinksToTheUsableDesktopKeepingTheDesignShape) {
  const FitCase& c = GetParam();
  const WindowSize fitted = FitWindow(c.asked, c.usable, c.designWidth, c.designHeight);
  EXPECT_EQ(fitted.width, c.expected.width);
  EXPECT_EQ(fitted.height, c.expected.height);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, WindowFit,
    ::testing::Values(
        // The shipped game's window on a 1366 x 768 laptop: as high as the desktop, 16:10.
        FitCase{"DesignSizeOnALaptop", {1280, 800}, {1366, 768}, 1280, 800, {1228, 768}},
        // The same laptop with a 28-pixel panel.
        FitCase{"DesignSizeUnderAPanel", {1280, 800}, {1366, 740}, 1280, 800, {1184, 740}},
        // Too large both ways on a full-HD desktop: the design's shape, as high as it goes.
        FitCase{"HugeAskedSize", {4000, 3000}, {1920, 1080}, 1280, 800, {1728, 1080}},
        // Too wide only, and of another shape: the design's shape within both the desktop
        // and the height asked.
        FitCase{"TooWideOfAnotherShape", {3000, 600}, {1920, 1080}, 1280, 800, {960, 600}},
        // Sizes that fit are left as asked, whatever their shape.
        FitCase{"FitsAsAsked", {800, 600}, {1366, 768}, 1280, 800, {800, 600}},
        FitCase{"ExactlyTheDesktop", {1366, 768}, {1366, 768}, 1280, 800, {1366, 768}},
        // No design size in the settings (1 x 1): the asked shape is kept.
        FitCase{"NoDesignShape", {2000, 1000}, {1000, 1000}, 1, 1, {1000, 500}},
        // Nothing known of the desktop: as asked.
        FitCase{"NoUsableArea", {4000, 3000}, {0, 0}, 1280, 800, {4000, 3000}}),
    [](const ::testing::TestParamInfo<FitCase>& info) { return std::string(info.param.name); });

// Openbox's frame: a 20-pixel title bar, 1-pixel sides and a 5-pixel bottom edge.
constexpr FrameBorders kOpenbox{20, 1, 5, 1};
constexpr DesktopRect kLaptop{0, 0, 1366, 768};

struct PlaceCase {
  const char* name;
  WindowSize asked;
  std::optional<DesktopRect> place;
  FrameBorders borders;
  DesktopRect usable;
  DesktopRect expected;
};

class WindowFramePlace : public ::testing::TestWithParam<PlaceCase> {};

TEST_P(WindowFramePlace, TheWholeFrameLiesInTheUsableArea) {
  const PlaceCase& c = GetParam();
  const DesktopRect got = PlaceWindowFrame(c.asked, c.place, c.borders, c.usable, 1280, 800);
  EXPECT_EQ(got.left, c.expected.left);
  EXPECT_EQ(got.top, c.expected.top);
  EXPECT_EQ(got.width, c.expected.width);
  EXPECT_EQ(got.height, c.expected.height);
  if (c.usable.width <= 0) return;
  // The frame, title bar included, lies within the area.
  EXPECT_GE(got.left - c.borders.left, c.usable.left);
  EXPECT_GE(got.top - c.borders.top, c.usable.top);
  EXPECT_LE(got.left + got.width + c.borders.right, c.usable.left + c.usable.width);
  EXPECT_LE(got.top + got.height + c.borders.bottom, c.usable.top + c.usable.height);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, WindowFramePlace,
    ::testing::Values(
        // The shipped 1280 x 800 window on a 1366 x 768 laptop under openbox: 743 high
        // leaves room for the title bar and the bottom edge, and it is centred.
        PlaceCase{"CentredUnderATitleBar", {1280, 800}, {}, kOpenbox, kLaptop, {89, 20, 1188, 743}},
        // Without a window manager the inside alone has to fit.
        PlaceCase{"CentredWithoutAFrame", {1280, 800}, {}, {}, kLaptop, {69, 0, 1228, 768}},
        // A panel at the top: the area starts below it.
        PlaceCase{
            "UnderATopPanel", {800, 500}, {}, kOpenbox, {0, 28, 1366, 740}, {283, 155, 800, 500}},
        // A place that fits is kept to the pixel.
        PlaceCase{"KeptWhereItFits",
                  {800, 450},
                  DesktopRect{301, 220, 800, 450},
                  kOpenbox,
                  kLaptop,
                  {301, 220, 800, 450}},
        // Partly off the right and bottom edges: moved in until the frame is on the desktop.
        PlaceCase{"MovedInFromTheCorner",
                  {800, 450},
                  DesktopRect{1000, 600, 800, 450},
                  kOpenbox,
                  kLaptop,
                  {565, 313, 800, 450}},
        // Above the top: the title bar comes back on the screen, where it can be grabbed.
        PlaceCase{"TitleBarBackOnTheScreen",
                  {800, 450},
                  DesktopRect{40, -10, 800, 450},
                  kOpenbox,
                  kLaptop,
                  {40, 20, 800, 450}},
        // On a second display to the left of the primary one.
        PlaceCase{"OnADisplayOnTheLeft",
                  {800, 500},
                  DesktopRect{-1500, 100, 800, 500},
                  kOpenbox,
                  {-1920, 0, 1920, 1080},
                  {-1500, 100, 800, 500}},
        // Nothing known of the desktop: as asked.
        PlaceCase{"NoDesktop",
                  {1280, 800},
                  DesktopRect{5, 6, 1280, 800},
                  kOpenbox,
                  {},
                  {5, 6, 1280, 800}}),
    [](const ::testing::TestParamInfo<PlaceCase>& info) { return std::string(info.param.name); });

TEST(WindowDisplay, APlaceBelongsToTheDisplayHoldingMostOfIt) {
  const std::vector<DesktopRect> displays{{0, 0, 1920, 1080}, {1920, 0, 1366, 768}};
  EXPECT_EQ(DisplayHolding({100, 100, 800, 500}, displays), 0);
  EXPECT_EQ(DisplayHolding({1800, 100, 800, 500}, displays), 1) << "more of it on the second";
  EXPECT_EQ(DisplayHolding({1500, 100, 800, 500}, displays), 0);
  // The second display was taken away, or the place is below every display: no display.
  EXPECT_EQ(DisplayHolding({2500, 100, 800, 500}, {displays[0]}), -1);
  EXPECT_EQ(DisplayHolding({100, 1080, 800, 500}, displays), -1) << "touching is not lying on it";
  EXPECT_EQ(DisplayHolding({100, 100, 800, 500}, {}), -1);
}

}  // namespace

// The first window on a large desktop: the largest whole multiple of the size asked that
// the room holds; a room short of twice the size keeps the size asked.
TEST(GrowToDesktop, TakesTheLargestWholeMultipleThatFits) {
  struct Case {
    WindowSize asked, room, expected;
  };
  const Case cases[] = {
      {{1280, 800}, {3840, 2160 - 40 - 30}, {2560, 1600}},  // 4K under a panel and a title bar
      {{1280, 800}, {5120, 2880 - 70}, {3840, 2400}},       // 5K: three times
      {{1280, 800}, {2560, 1440 - 70}, {1280, 800}},        // 1440p: twice is too high
      {{1280, 800}, {1920, 1080}, {1280, 800}},
      {{1280, 800}, {1366, 768}, {1280, 800}},   // smaller: FitWindow's to shrink
      {{800, 600}, {1600, 1200}, {1600, 1200}},  // exactly twice
      {{0, 0}, {3840, 2160}, {0, 0}},
      {{1280, 800}, {0, 0}, {1280, 800}},  // no desktop: as asked
  };
  for (const Case& c : cases) {
    const WindowSize grown = GrowToDesktop(c.asked, c.room);
    EXPECT_EQ(grown.width, c.expected.width) << c.room.width << " x " << c.room.height;
    EXPECT_EQ(grown.height, c.expected.height) << c.room.width << " x " << c.room.height;
  }
}
