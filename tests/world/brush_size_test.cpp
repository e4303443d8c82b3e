// What F11 writes does not depend on the window: the brush is kept in design pixels, an
// object placed with it shows at the brush's size on this screen, and is saved at the
// brush's design size, at any window size and after the screen changed size (Alt+Enter).
#include <string>
#include <vector>

#include "editor_fixture.h"
#include "runtime/base/scratch_directory.h"
#include "world/screen_mapping.h"
#include "world/screen_rescale.h"
#include "world/world_files.h"
#include "world_test_support.h"

namespace {

using Lines = std::vector<std::string>;

class BrushSizeTest : public EditorTest {
 protected:
  void SetUp() override {
    EditorTest::SetUp();
    engine.config.resBaseW = 1280;
    engine.config.resBaseH = 800;
    engine.config.developePath = dir.Path();
    // A planet: its picture is 320 x 200.
    engine.typeWidth[4] = 320;
    engine.typeHeight[4] = 200;
  }
  static void Screen(float width, float height) {
    engine.config.screenWidth = width;
    engine.config.screenHeight = height;
    engine.world.letterboxTop = 0;
    StoreScreenMapping(CurrentScreenMapping());
  }
  // Carries the world over to a screen of another size, as Alt+Enter does.
  static void SwitchScreen(float width, float height) {
    const ScreenMapping before = CurrentScreenMapping();
    const float speed = SpeedScale();
    engine.config.screenWidth = width;
    engine.config.screenHeight = height;
    RescaleWorldToScreen(before, speed);
  }
  // The width and height lines of every record F11 wrote.
  Lines SavedSizes() {
    SaveDevWorld();
    Lines lines = TakeLines(dir, "FDEVWORLD.dll");
    Lines sizes;
    for (size_t i = 0; i + 6 < lines.size(); i += 7)
      sizes.push_back(lines[i + 4] + " " + lines[i + 5]);
    return sizes;
  }

  ScratchDirectory dir;
};

TEST_F(BrushSizeTest, APlacedObjectIsSavedAtTheBrushsDesignSizeInAnyWindow) {
  const struct {
    float width, height;
  } screens[] = {{1280, 800}, {1000, 625}, {1920, 1080}, {640, 400}, {1280, 1024}, {1229, 768}};
  for (const auto& s : screens) {
    SCOPED_TRACE(std::to_string(static_cast<int>(s.width)) + "x" +
                 std::to_string(static_cast<int>(s.height)));
    SetUp();
    Screen(s.width, s.height);
    Click(400, 300);
    const ScreenMapping m = CurrentScreenMapping();
    const WorldObject placed = engine.objects[0];
    EXPECT_FLOAT_EQ(placed.width, 320 * m.scaleX) << "placed at the size the brush shows";
    EXPECT_FLOAT_EQ(placed.height, 200 * m.scaleY);
    EXPECT_EQ(SavedSizes(), Lines{"320 200"});

    // And it comes back as it was placed.
    LoadDevWorld();
    EXPECT_NEAR(engine.objects[0].x, placed.x, 1);
    EXPECT_NEAR(engine.objects[0].y, placed.y, 1);
    EXPECT_FLOAT_EQ(engine.objects[0].width, placed.width);
    EXPECT_FLOAT_EQ(engine.objects[0].height, placed.height);
  }
}

TEST_F(BrushSizeTest, SizesStayAfterTheScreenChangesSize) {
  Screen(1000, 625);
  Click(400, 300);
  SwitchScreen(1920, 1080);
  Click(900, 700);
  SwitchScreen(1000, 625);
  SwitchScreen(640, 400);
  Click(100, 100);
  EXPECT_EQ(SavedSizes(), (Lines{"320 200", "320 200", "320 200"}));
  EXPECT_EQ(engine.typeWidth[4], 320) << "the brush itself never changes with the screen";
}

// A world read from a file and saved after the screen changed size (twice) is written as it
// was read, every position and size to the design pixel.
TEST_F(BrushSizeTest, ALoadedWorldSavesAsItWasReadAfterTheScreenChangesSize) {
  Lines world;
  for (int k = 0; k < 11; ++k) {
    for (const std::string& line :
         Lines{"TILE", "1", std::to_string(17 * k + 3), std::to_string(31 * k + 5),
               std::to_string(13 * k + 7), std::to_string(11 * k + 9), "1"}) {
      world.push_back(line);
    }
  }
  world.push_back("ENGINETILEINFOEND");
  PutLines(dir, "FDEVWORLD.dll", world);
  Screen(1000, 625);
  LoadDevWorld();
  ASSERT_EQ(engine.world.lastObject, 10);
  SwitchScreen(1920, 1080);
  SwitchScreen(1280, 1024);
  SaveDevWorld();
  EXPECT_EQ(TakeLines(dir, "FDEVWORLD.dll"), world);
}

}  // namespace
