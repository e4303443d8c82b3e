// The shipped game played as a person plays it: the ship steered into every edge and corner
// with the arrow keys and the mouse, fire with Space and the left mouse button all the time,
// the top bar clicked only on purpose. Nothing but the ship's loss and those clicks may
// change the level or end the game, the ship is never under the status panel or in the top
// bar, and one long click on a top-bar button changes the level exactly once.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <sstream>
#include <string>

#include "engine/main_loop.h"
#include "engine/startup.h"
#include "runtime/input/key_codes.h"
#include "runtime/input/pointer.h"
#include "runtime/process/program_end_catcher.h"
#include "shipped_game_fixture.h"
#include "world/object_ids.h"

namespace {

// Game time per level and screen: 60 frames are a second. ORBIX_PLAY_SECONDS plays longer.
int FramesPerLevel() {
  const char* seconds = std::getenv("ORBIX_PLAY_SECONDS");
  const int s = seconds != nullptr ? std::atoi(seconds) : 0;
  return 60 * (s > 0 ? s : 180);
}
constexpr int kPlayerFramesToTitle = 3000;
constexpr int kPlayerFramesToStart = 200;
// Frames each of the nine steering legs lasts: long enough to cross the screen and press
// against the edge for a while.
constexpr int kLegFrames = 150;
// How long the purposeful clicks on the top bar hold the button down.
constexpr int kLongClickFrames = 90;
constexpr uint32_t kPlayerRandomSeed = 11;

bool IsLevelButton(int id) {
  return id == object_id::kTitleButton || id == object_id::kWarpButton ||
         id == object_id::kQuitButton;
}

struct Box {
  double left, top, right, bottom;
  bool Overlaps(const Box& o) const {
    return left < o.right && o.left < right && top < o.bottom && o.top < bottom;
  }
};

Box BoxOf(const WorldObject& o) {
  return {static_cast<double>(o.x), static_cast<double>(o.y), o.x + static_cast<double>(o.width),
          o.y + static_cast<double>(o.height)};
}

// The live button of this id in the top bar (layer 0), or -1.
int TopBarButton(int id) {
  for (int k = 0; k <= engine.world.lastObject; ++k) {
    const WorldObject& o = engine.objects[k];
    if (o.id == id && o.layer == 0 && o.active >= 1) return k;
  }
  return -1;
}

// Whether the pointer is over, or about to touch, a level-changing button anywhere (the warp
// gate flies through the play area): a player who does not want to leave does not click.
bool PointerNearAButton() {
  const Box pointer{engine.input.mouseX - 40.0, engine.input.mouseY - 40.0,
                    engine.input.mouseX + 64.0, engine.input.mouseY + 64.0};
  for (int k = 0; k <= engine.world.lastObject; ++k) {
    const WorldObject& o = engine.objects[k];
    if (o.active >= 1 && IsLevelButton(o.id) && BoxOf(o).Overlaps(pointer)) return true;
  }
  return false;
}

// What is wrong with where the ship is: inside the top bar's buttons, or under a status panel.
std::string ShipCovered() {
  const int ship = Ship();
  if (ship < 0 || engine.objects[ship].active < 1) return {};
  const Box s = BoxOf(engine.objects[ship]);
  for (int k = 0; k <= engine.world.lastObject; ++k) {
    const WorldObject& o = engine.objects[k];
    if (o.active < 1 || k == ship || !s.Overlaps(BoxOf(o))) continue;
    std::ostringstream what;
    what << "object " << k << " (id " << o.id << ", layer " << o.layer << ") at " << o.x << ","
         << o.y << " overlaps " << ShipReport();
    if (o.id == object_id::kHudPanel) return "status panel: " + what.str();
    if (IsLevelButton(o.id) && o.layer == 0) return "top-bar button: " + what.str();
  }
  return {};
}

// Steering legs: the eight edges and corners, then the middle of the screen.
constexpr int kLegs[9][2] = {{-1, -1}, {0, -1}, {1, -1}, {1, 0}, {1, 1},
                             {0, 1},   {-1, 1}, {-1, 0}, {0, 0}};

class PlayingPerson {
 public:
  void Act(int frame) {
    const int* leg = kLegs[(frame / kLegFrames) % 9];
    InjectKey(key_code::kLeft, leg[0] < 0);
    InjectKey(key_code::kRight, leg[0] > 0);
    InjectKey(key_code::kUp, leg[1] < 0);
    InjectKey(key_code::kDown, leg[1] > 0);
    // The mouse steers too: three small moves along the leg, one back, so the pointer stays
    // in the lower middle of the screen, away from the top bar.
    const int step = frame % 4 == 3 ? -24 : 8;
    InjectPointerMove(leg[0] * step, leg[1] * step);
    // Fire with both: Space let go every eighth frame, the left button clicked every fourth,
    // unless the pointer is about to touch a button.
    InjectKey(key_code::kSpace, frame % 8 < 4);
    const bool press = frame % 4 < 2 && !PointerNearAButton();
    InjectPointerButton(1, press);
  }
  void LetGoOfEverything() {
    for (int key :
         {key_code::kLeft, key_code::kRight, key_code::kUp, key_code::kDown, key_code::kSpace})
      InjectKey(key, false);
    InjectPointerButton(1, false);
  }
};

class PlayerLongPlayTest : public ShippedGameTest, public testing::WithParamInterface<PlayScreen> {
 protected:
  void SetUp() override { UseShippedGame(GetParam().width, GetParam().height, kPlayerRandomSeed); }
  void TearDown() override {
    person_.LetGoOfEverything();
    ShippedGameTest::TearDown();
  }

  // The pointer to the lower middle of the screen, where the person plays from.
  static void PointerToPlayingPlace() {
    PlacePointer(engine.screen.screenPixelWidth * 2 / 5, engine.screen.screenPixelHeight * 2 / 3);
  }

  void StartLevelOne() {
    person_.LetGoOfEverything();
    PointerToPlayingPlace();
    for (int f = 0; engine.flow.loadedLevel != 1; ++f) {
      ASSERT_LT(f, kPlayerFramesToStart) << "sector 1 did not start";
      InjectKey(key_code::kSpace, f % 2 == 0);
      ASSERT_TRUE(RunMainLoopPass());
    }
  }

  // A long click on the top-bar button of this id: the pointer goes there, the left button
  // is held for kLongClickFrames and let go. Returns false once the loop has ended.
  bool LongClick(int id) {
    person_.LetGoOfEverything();
    EXPECT_TRUE(RunMainLoopPass());
    const int button = TopBarButton(id);
    if (button < 0) {
      ADD_FAILURE() << "no top-bar button of id " << id << " in level " << engine.flow.loadedLevel;
      return true;
    }
    const WorldObject& b = engine.objects[button];
    PlacePointer(b.x + static_cast<int>(b.width) / 2, b.y + static_cast<int>(b.height) / 2);
    EXPECT_TRUE(RunMainLoopPass());
    const int from = engine.flow.loadedLevel;
    int changes = 0, seen = from;
    InjectPointerButton(1, true);
    for (int f = 0; f < kLongClickFrames; ++f) {
      if (!RunMainLoopPass()) return false;
      if (engine.flow.loadedLevel != seen) {
        ++changes;
        seen = engine.flow.loadedLevel;
      }
    }
    InjectPointerButton(1, false);
    if (!RunMainLoopPass()) return false;
    EXPECT_EQ(changes, 1) << "a long click on button id " << id << " in level " << from
                          << " changed the level " << changes << " times, now level " << seen;
    return true;
  }

  // Plays `level` for FramesPerLevel() frames, back from the title after each loss; fails on
  // any level change or end the person did not ask for and whenever the ship is covered.
  void PlayLevel(int level) {
    int losses = 0, coveredReports = 0;
    for (int played = 0; played < FramesPerLevel(); ++played) {
      if (::testing::Test::HasFatalFailure()) return;
      person_.Act(frame_++);
      ASSERT_TRUE(RunMainLoopPass())
          << "the game ended by itself after " << played << " frames: " << ShipReport();
      if (const std::string covered = ShipCovered(); !covered.empty() && coveredReports++ < 3)
        ADD_FAILURE() << "frame " << played << ": the ship is covered by a " << covered;
      if (ShipLost()) {
        int waited = 0;
        while (engine.flow.loadedLevel != 0) {
          ASSERT_LT(waited++, kPlayerFramesToTitle) << "no return to the title: " << ShipReport();
          person_.Act(frame_++);
          ASSERT_TRUE(RunMainLoopPass());
        }
        ++losses;
        played += waited;
        if (level == 1) {
          StartLevelOne();
        } else {
          ASSERT_TRUE(LongClick(object_id::kWarpButton));
          ASSERT_EQ(engine.flow.loadedLevel, level);
          PointerToPlayingPlace();
        }
        continue;
      }
      ASSERT_EQ(engine.flow.quitRequested, 0) << "quit by itself after " << played << " frames";
      ASSERT_EQ(engine.flow.currentLevel, level)
          << "the level changed by itself after " << played << " frames, pointer at "
          << engine.input.mouseX << "," << engine.input.mouseY << ": " << ShipReport();
    }
    std::printf("level %d at %d x %d: %d losses in %d frames\n", level, GetParam().width,
                GetParam().height, losses, FramesPerLevel());
  }

  PlayingPerson person_;
  int frame_ = 0;
};

TEST_P(PlayerLongPlayTest, OnlyThePlayersClicksAndLossesChangeTheLevel) {
  ASSERT_FALSE(RunUntilProgramEnd(PrepareEngine).ended);
  ASSERT_EQ(engine.screen.screenPixelWidth, GetParam().width);
  StartLevelOne();
  PlayLevel(1);
  if (HasFatalFailure()) return;
  // Sector 1 to the title with TITLE, the title to sector 2 with WARP: once each.
  ASSERT_TRUE(LongClick(object_id::kTitleButton));
  ASSERT_EQ(engine.flow.loadedLevel, 0);
  ASSERT_TRUE(LongClick(object_id::kWarpButton));
  ASSERT_EQ(engine.flow.loadedLevel, -1);
  PointerToPlayingPlace();
  PlayLevel(-1);
  if (HasFatalFailure()) return;
  // QUIT ends the game.
  EXPECT_FALSE(LongClick(object_id::kQuitButton)) << "QUIT did not end the game";
  EXPECT_EQ(engine.flow.quitRequested, 1);
}

// Two full screens of common desktops and the design-size window.
INSTANTIATE_TEST_SUITE_P(Screens, PlayerLongPlayTest,
                         testing::Values(PlayScreen{1366, 768}, PlayScreen{1920, 1080},
                                         PlayScreen{1280, 800}),
                         ScreenName);

}  // namespace
