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
#include <filesystem>
#include <fstream>
#include <ostream>
#include <sstream>
#include <string>
#include <vector>

#include "engine/main_loop.h"
#include "engine/startup.h"
#include "runtime/base/scratch_directory.h"
#include "runtime/input/key_codes.h"
#include "runtime/process/program_end_catcher.h"
#include "runtime/screen/display.h"
#include "runtime/screen/windows.h"
#include "runtime/testing/base_testing.h"
#include "runtime/testing/input_testing.h"
#include "runtime/testing/screen_testing.h"
#include "sim/media_calls.h"
#include "state/engine_state.h"

#ifndef ORBIX_DEMO_DIR
#error "ORBIX_DEMO_DIR names the shipped game data"
#endif

namespace {

// Game time per level and screen size: 60 frames are one second of play.
constexpr int kFramesPerLevel = 60 * 60 * 3;
// From the loss of the ship to the title: the return waits for the ticker, which counts
// object updates (a few hundred frames for the shipped levels); far more means it never comes.
constexpr int kMostFramesToTitle = 3000;
// From the title to the start of the next game.
constexpr int kMostFramesToStart = 200;
// Under this seed the script meets, at one screen size or another, both ways the game used
// to lose its way back to the title: the ship pushed past the left edge with a fractional
// width, and the sinking wreck healed by a bonus.
constexpr uint32_t kRandomSeed = 5;

struct ScreenSize {
  int width, height;
};

void PrintTo(const ScreenSize& size, std::ostream* out) {
  *out << size.width << " x " << size.height;
}

// Sets the value line of each keyed record KEY ("KEY", "{", value, "}") in a CR LF file.
void SetRecords(const std::string& path, const std::vector<std::pair<std::string, std::string>>& values) {
  std::ifstream in(path, std::ios::binary);
  std::vector<std::string> lines;
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  in.close();
  for (const auto& [key, value] : values) {
    for (size_t i = 0; i + 2 < lines.size(); ++i) {
      if (lines[i] == key + "\r") lines[i + 2] = value + "\r";
    }
  }
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  for (const std::string& line : lines) out << line << '\n';
}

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

// The ship of the loaded level: its object marked with a player id, or -1.
int Ship() {
  for (int k = 0; k <= engine.lastObject && k < static_cast<int>(engine.objects.size()); ++k) {
    if (engine.objects[k].playerId != 0) return k;
  }
  return -1;
}

bool ShipLost() {
  const int ship = Ship();
  if (engine.playerDead == 1) return true;
  return ship >= 0 && (engine.objects[ship].active < 1 || engine.objects[ship].hp < 1);
}

std::string ShipReport() {
  std::ostringstream text;
  const int ship = Ship();
  text << "level " << engine.loadedLevel << ", playerDead " << int(engine.playerDead)
       << ", playerObject " << engine.playerObject << ", ship object " << ship;
  if (ship >= 0) {
    const WorldObject& o = engine.objects[ship];
    text << " at x " << o.x << " y " << o.y << ", width " << o.width << ", active "
         << int(o.active) << ", hp " << o.hp;
  }
  // After the game-over banner the wreck has lost its player id but is still the object
  // the countdown to the title looks at.
  if (engine.playerObject >= 0 && engine.playerObject < static_cast<int>(engine.objects.size())) {
    const WorldObject& o = engine.objects[engine.playerObject];
    text << ", object " << engine.playerObject << " has active " << int(o.active) << ", hp "
         << o.hp << ", death countdown " << engine.deathDelayCounter << " of "
         << engine.deathDelay;
  }
  return text.str();
}

class LongPlayTest : public testing::TestWithParam<ScreenSize> {
 protected:
  void SetUp() override {
    std::filesystem::copy(ORBIX_DEMO_DIR, scratch_.Path(),
                          std::filesystem::copy_options::recursive);
    SetRecords(scratch_.Path() + "_DATA/app.txt",
               {{"WINDOWMODE", "1"},
                {"WIDTH", std::to_string(GetParam().width)},
                {"HEIGHT", std::to_string(GetParam().height)}});
    ResetInputForTests();
    SeedRandom(kRandomSeed);
    PaceFramesForTests(false);
    simMedia.drawQuad = [](int, int, int, int) {};
  }
  void TearDown() override {
    player_.LetGoOfEverything();
    PaceFramesForTests(true);
    simMedia = RuntimeMediaCalls();
    CloseAllWindows();
    CloseDisplay();
    ResetInputForTests();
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
    for (int f = 0; engine.loadedLevel != level; ++f) {
      ASSERT_LT(f, kMostFramesToStart) << "level " << level << " did not start";
      if (level == 1) {
        InjectKey(key_code::kSpace, f % 2 == 0);
      } else {
        engine.currentLevel = level;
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
      while (engine.loadedLevel != 0) {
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

  ScratchDirectory scratch_;
  WorkingDirectoryChange inside_{scratch_.Path()};
  ScriptedPlayer player_;
  int frame_ = 0;
};

TEST_P(LongPlayTest, EveryLossOfTheShipLeadsBackToTheTitle) {
  ASSERT_FALSE(RunUntilProgramEnd(PrepareEngine).ended);
  ASSERT_EQ(engine.screenPixelWidth, GetParam().width);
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
                         testing::Values(ScreenSize{1366, 768}, ScreenSize{1920, 1080},
                                         ScreenSize{1024, 768}),
                         [](const testing::TestParamInfo<ScreenSize>& info) {
                           return std::to_string(info.param.width) + "x" +
                                  std::to_string(info.param.height);
                         });

}  // namespace
