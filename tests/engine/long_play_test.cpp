// The shipped game played through the real start-up and main loop, off-screen and without
// frame pacing, at screen sizes other than the design size: every level for minutes of game
// time with scripted steering and firing. Whenever the ship is lost the game must go back to
// the title, never run on without it. Nobody sees these frames, so the world's quads are not
// rasterized (most of a frame's cost); everything else of each pass runs as in the game.
// The random numbers (enemies' bonuses, jitter, flicker) come from a fixed seed, so every run
// plays the same game and a failure can be replayed.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdio>
#include <string>

#include "engine/main_loop.h"
#include "engine/startup.h"
#include "runtime/input/key_codes.h"
#include "runtime/process/program_end_catcher.h"
#include "shipped_game_fixture.h"

namespace {

// Game time per level and screen size: 60 frames are one second of play.
constexpr int kFramesPerLevel = 60 * 60 * 3;
// From the loss of the ship to the title: the return waits for the ticker, which counts
// object updates (a few hundred frames for the shipped levels); far more means it never comes.
constexpr int kMostFramesToTitle = 3000;
// From the title to the start of the next game.
constexpr int kMostFramesToStart = 200;
// Under this seed the script loses the ship in every level at every screen size. (Seed 5
// met both ways the game used to lose its way back to the title, the ship pushed past the
// left edge with a fractional width and the sinking wreck healed by a bonus, but once the
// pointer stopped blocking the ship it no longer lost the ship in sector 2 at 1024 x 768.)
constexpr uint32_t kRandomSeed = 6;

// Steering and firing that change every few frames, the same in every run.
class ScriptedPlayer {
 public:
  void Act(int frame) {
    if (frame % 20 == 0) {
      state_ = state_ * 1664525u + 1013904223u;
      const uint32_t choice = (state_ >> 16) % 9;
      Hold(key_code::kLeft, choice == 1 || choice == 5);
      Hold(key_code::kRight, choice == 2 || choice == 6);
      Hold(key_code::kUp, choice == 3 || choice == 5 || choice == 6);
      Hold(key_code::kDown, choice == 4 || choice == 7);
    }
    // Space is let go every eighth frame: one shot each time.
    Hold(key_code::kSpace, frame % 8 < 4);
  }
  void LetGoOfEverything() {
    for (int key :
         {key_code::kLeft, key_code::kRight, key_code::kUp, key_code::kDown, key_code::kSpace})
      Hold(key, false);
  }

 private:
  void Hold(int key, bool down) { InjectKey(key, down); }
  uint32_t state_ = 12345;
};

class LongPlayTest : public ShippedGameTest, public testing::WithParamInterface<PlayScreen> {
 protected:
  void SetUp() override { UseShippedGame(GetParam().width, GetParam().height, kRandomSeed); }
  void TearDown() override {
    player_.LetGoOfEverything();
    ShippedGameTest::TearDown();
  }

  // One pass of the main loop; false ends the test (the loop ended).
  bool Pass() {
    player_.Act(frame_++);
    return RunMainLoopPass();
  }

  // From the title, the level starts as a player starts it: sector 1 with Space, sector 2
  // as its warp gate or button does.
  void StartLevel(int level) {
    player_.LetGoOfEverything();
    for (int f = 0; engine.flow.loadedLevel != level; ++f) {
      ASSERT_LT(f, kMostFramesToStart) << "level " << level << " did not start";
      if (level == 1) {
        InjectKey(key_code::kSpace, f % 2 == 0);
      } else {
        engine.flow.currentLevel = level;
      }
      ASSERT_TRUE(RunMainLoopPass());
    }
  }

  // Plays the level for kFramesPerLevel frames, starting it again after each loss.
  // Returns the number of losses, each followed by the title.
  int PlayLevel(int level) {
    int losses = 0;
    StartLevel(level);
    for (int played = 0; played < kFramesPerLevel; ++played) {
      if (::testing::Test::HasFatalFailure()) return losses;
      EXPECT_TRUE(Pass());
      if (!ShipLost()) continue;
      const std::string lost = ShipReport();
      int waited = 0;
      while (engine.flow.loadedLevel != 0) {
        if (waited++ > kMostFramesToTitle) {
          ADD_FAILURE() << "no return to the title " << kMostFramesToTitle
                        << " frames after the ship was lost: " << lost << "; now " << ShipReport();
          return losses;
        }
        EXPECT_TRUE(Pass());
      }
      ++losses;
      played += waited;
      StartLevel(level);
    }
    return losses;
  }

  ScriptedPlayer player_;
  int frame_ = 0;
};

TEST_P(LongPlayTest, EveryLossOfTheShipLeadsBackToTheTitle) {
  ASSERT_FALSE(RunUntilProgramEnd(PrepareEngine).ended);
  ASSERT_EQ(engine.screen.screenPixelWidth, GetParam().width);
  for (int level : {1, -1}) {
    SCOPED_TRACE(testing::Message() << "level " << level);
    const int losses = PlayLevel(level);
    RecordProperty("losses in level " + std::to_string(level), losses);
    std::printf("level %d at %d x %d: %d losses in %d frames\n", level, GetParam().width,
                GetParam().height, losses, kFramesPerLevel);
    EXPECT_GE(losses, 1) << "the script should lose the ship now and then";
  }
}

INSTANTIATE_TEST_SUITE_P(Screens, LongPlayTest,
                         testing::Values(PlayScreen{1366, 768}, PlayScreen{1920, 1080},
                                         PlayScreen{1024, 768}),
                         ScreenName);

}  // namespace
