#include "engine/window_fit.h"

#include <gtest/gtest.h>

#include <string>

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

}  // namespace
