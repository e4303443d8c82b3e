// A long recorded game of the shipped data over both sectors, steered and fired by a script,
// back from the title after every loss (Space for sector 1, a long click on WARP for sector
// 2). Whenever the shield bar shows something, the ship must be seen: its quad drawn inside
// the field every frame, and for all but moments (something flying over it) at least a
// quarter of it inside the field and not hidden under anything drawn after it (the sectors'
// banners, which stand over the field on purpose, aside; the scenery may push it past the
// left edge, where what shows of it is what the player let be pushed). The game is recorded
// as a player's is, and the recording must play back the same.
// The frames run unpaced and unrasterized; the draw list is what is looked at.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "config/window_override.h"
#include "engine/replay_session.h"
#include "runtime/input/input_replay.h"
#include "runtime/input/key_codes.h"
#include "runtime/input/pointer.h"
#include "runtime/input/replay_format.h"
#include "runtime/process/program_end_catcher.h"
#include "shipped_game_fixture.h"
#include "world/object_ids.h"

namespace {

// Game time per sector: 60 frames are a second. ORBIX_PLAY_SECONDS plays longer (the ship
// was once seen vanishing ten minutes into sector 2).
int FramesPerSector() {
  const char* seconds = std::getenv("ORBIX_PLAY_SECONDS");
  const int s = seconds != nullptr ? std::atoi(seconds) : 0;
  return 60 * (s > 0 ? s : 240);
}
constexpr int kSeenFramesToTitle = 3000;
constexpr int kSeenFramesToStart = 200;
constexpr int kWarpClickFrames = 90;
// The longest the ship may be scarcely seen (a third of a second): what the player takes for
// a vanished ship lasts far longer.
constexpr int kMostScarceFrames = 20;
// Under this seed the script loses the ship in both sectors, once by the drifting rocks
// shoving it past the left edge.
constexpr uint32_t kSeenSeed = 6;

// The frame's quads in the order drawn, each with the size and blend it was drawn with.
struct SeenQuad {
  int quad, x, y, width, height, alpha, source, destination;
};
std::vector<SeenQuad> shipFrameDraws;
std::map<int, std::pair<int, int>> seenQuadSizes;
int seenBlendSource = 0, seenBlendDestination = 0;

SimMediaCalls WatchedMediaCalls() {
  SimMediaCalls calls = simMedia;
  calls.setQuadBlend = [](int s, int d) {
    seenBlendSource = s;
    seenBlendDestination = d;
  };
  calls.resizeQuad = [](int quad, int w, int h) { seenQuadSizes[quad] = {w, h}; };
  calls.drawQuad = [](int quad, int x, int y, int alpha) {
    const auto size = seenQuadSizes[quad];
    shipFrameDraws.push_back(
        {quad, x, y, size.first, size.second, alpha, seenBlendSource, seenBlendDestination});
  };
  return calls;
}

// Drawn over the field on purpose: the sector's name at its start, GAME OVER at the end.
bool IsBanner(int quad) {
  for (int k = 0; k <= engine.world.lastObject; ++k) {
    const WorldObject& o = engine.objects[k];
    if (o.quad == quad)
      return o.id == object_id::kIntroBanner || o.id == object_id::kGameOverBanner;
  }
  return false;
}

// How the ship shows in the frame just drawn.
enum class Sight { kSeen, kCutByLeftEdge, kScarce, kNotShown };

// Sets `why` for anything but kSeen. The left edge is where the scenery pushes the ship:
// cut by it, the ship shows as the player left it to be pushed.
Sight ShipSight(const WorldObject& ship, std::string& why) {
  size_t at = shipFrameDraws.size();
  for (size_t d = 0; d < shipFrameDraws.size(); ++d)
    if (shipFrameDraws[d].quad == ship.quad && shipFrameDraws[d].alpha > 0) at = d;
  if (at == shipFrameDraws.size()) {
    why = "its quad is not drawn";
    return Sight::kNotShown;
  }
  const SeenQuad& s = shipFrameDraws[at];
  const double left = std::max(0.0, double(s.x)),
               top = std::max(double(engine.world.playAreaTop), double(s.y));
  const double right = std::min(double(engine.config.screenWidth), double(s.x) + s.width);
  const double bottom = std::min(double(engine.world.playAreaBottom), double(s.y) + s.height);
  const double inside = right > left && bottom > top ? (right - left) * (bottom - top) : 0.0;
  if (inside <= 0) {
    why = "it is drawn wholly outside the field";
    return Sight::kNotShown;
  }
  if (inside * 4 < double(s.width) * s.height) {
    const bool onlyLeft = s.x < 0 && top == s.y && bottom == double(s.y) + s.height &&
                          right == double(s.x) + s.width;
    why = "less than a quarter of it is inside the field";
    return onlyLeft ? Sight::kCutByLeftEdge : Sight::kScarce;
  }
  for (size_t d = at + 1; d < shipFrameDraws.size(); ++d) {
    const SeenQuad& c = shipFrameDraws[d];
    const bool opaque = c.alpha >= 200 && c.source == 5 && c.destination == 6;
    if (opaque && c.x <= s.x && c.y <= s.y && c.x + c.width >= s.x + s.width &&
        c.y + c.height >= s.y + s.height && !IsBanner(c.quad)) {
      why = "quad " + std::to_string(c.quad) + " is drawn over it";
      return Sight::kScarce;
    }
  }
  return Sight::kSeen;
}

// Steering that changes every 20 frames and Space let go every eighth frame.
class SeenScript {
 public:
  void Act(int frame) {
    if (frame % 20 == 0) {
      state_ = state_ * 1664525u + 1013904223u;
      const uint32_t choice = (state_ >> 16) % 9;
      InjectKey(key_code::kLeft, choice == 1 || choice == 5);
      InjectKey(key_code::kRight, choice == 2 || choice == 6);
      InjectKey(key_code::kUp, choice == 3 || choice == 5 || choice == 6);
      InjectKey(key_code::kDown, choice == 4 || choice == 7);
    }
    InjectKey(key_code::kSpace, frame % 8 < 4);
  }
  static void LetGo() {
    for (int key :
         {key_code::kLeft, key_code::kRight, key_code::kUp, key_code::kDown, key_code::kSpace})
      InjectKey(key, false);
    InjectPointerButton(1, false);
  }

 private:
  uint32_t state_ = 12345;
};

class ShipSeenTest : public ShippedGameTest {
 protected:
  void SetUp() override {
    UseShippedGame(1280, 800, kSeenSeed);
    simMedia = WatchedMediaCalls();
  }
  void TearDown() override {
    SeenScript::LetGo();
    RecordInputTo(nullptr);
    ShippedGameTest::TearDown();
  }

  // One recorded pass; the draw list is that pass's.
  bool Pass() {
    shipFrameDraws.clear();
    return RecordPass(writer_);
  }

  void StartSector(int level) {
    SeenScript::LetGo();
    if (level == -1) {
      LongClickWarp();
      return;
    }
    for (int f = 0; engine.flow.loadedLevel != level; ++f) {
      ASSERT_LT(f, kSeenFramesToStart) << "sector 1 did not start";
      InjectKey(key_code::kSpace, f % 2 == 0);
      ASSERT_TRUE(Pass());
    }
  }

  // The pointer on the top bar's WARP button, held down for a while: the way to sector 2.
  void LongClickWarp() {
    ASSERT_TRUE(Pass());
    int button = -1;
    for (int k = 0; k <= engine.world.lastObject; ++k) {
      const WorldObject& o = engine.objects[k];
      if (o.id == object_id::kWarpButton && o.layer == 0 && o.active >= 1) button = k;
    }
    ASSERT_GE(button, 0) << "no WARP button on level " << engine.flow.loadedLevel;
    const WorldObject& b = engine.objects[button];
    PlacePointer(b.x + static_cast<int>(b.width) / 2, b.y + static_cast<int>(b.height) / 2);
    InjectPointerButton(1, true);
    for (int f = 0; f < kWarpClickFrames; ++f) ASSERT_TRUE(Pass());
    InjectPointerButton(1, false);
    ASSERT_TRUE(Pass());
    ASSERT_EQ(engine.flow.loadedLevel, -1) << "WARP did not lead to sector 2";
    PlacePointer(engine.screen.screenPixelWidth * 2 / 5, engine.screen.screenPixelHeight * 2 / 3);
  }

  // Plays the sector, back to it after each loss, checking the ship after every frame.
  void PlaySector(int level) {
    StartSector(level);
    int losses = 0, reports = 0, scarce = 0, longestScarce = 0;
    for (int played = 0; played < FramesPerSector(); ++played) {
      if (HasFatalFailure()) return;
      script_.Act(frame_++);
      ASSERT_TRUE(Pass()) << "the game ended by itself: " << ShipReport();
      const bool shieldShown = engine.sim.playerObject >= 0 &&
                               engine.sim.playerObject <= engine.world.lastObject &&
                               engine.objects[engine.sim.playerObject].hp >= 1;
      if (engine.flow.loadedLevel == level && shieldShown) {
        std::string why;
        const Sight sight = ShipSight(engine.objects[engine.sim.playerObject], why);
        scarce = sight == Sight::kScarce ? scarce + 1 : 0;
        longestScarce = std::max(longestScarce, scarce);
        if ((sight == Sight::kNotShown || scarce > kMostScarceFrames) && reports++ < 5)
          ADD_FAILURE() << "sector " << level << ", frame " << played
                        << ": the shield bar shows but the ship is not seen"
                        << (scarce > 0 ? " (for " + std::to_string(scarce) + " frames)" : "")
                        << ": " << why << "; " << ShipReport();
      }
      if (!ShipLost()) continue;
      for (int waited = 0; engine.flow.loadedLevel != 0; ++waited) {
        ASSERT_LT(waited, kSeenFramesToTitle) << "no return to the title: " << ShipReport();
        script_.Act(frame_++);
        ASSERT_TRUE(Pass());
        ++played;
      }
      ++losses;
      StartSector(level);
    }
    std::printf("sector %d: %d losses in %d frames, the ship scarcely seen for at most %d\n", level,
                losses, FramesPerSector(), longestScarce);
    EXPECT_GE(losses, 1) << "the script should lose the ship now and then";
  }

  ReplayWriter writer_;
  SeenScript script_;
  int frame_ = 0;
};

TEST_F(ShipSeenTest, WheneverTheShieldShowsTheShipIsSeen) {
  const std::string path = scratch_.Path() + "ship-seen.orbixreplay";
  ASSERT_TRUE(writer_.Create(path));
  ASSERT_FALSE(RunUntilProgramEnd([&] {
                 BeginRecording(writer_, kSeenSeed, {"test", ""});
                 for (int f = 0; f < 5; ++f) ASSERT_TRUE(Pass());
                 PlaySector(1);
                 if (!HasFatalFailure()) PlaySector(-1);
               }).ended);
  RecordInputTo(nullptr);
  ASSERT_TRUE(writer_.Close()) << writer_.error();
  const bool failed = HasFailure();

  // The recorded game plays back through the same states.
  CloseAllWindows();
  CloseDisplay();
  ResetInputForTests();
  Replay replay;
  std::string error;
  ASSERT_TRUE(ReadReplayFile(path, replay, error)) << error;
  ReplayVerdict verdict;
  ASSERT_FALSE(RunUntilProgramEnd([&] { verdict = VerifyReplay(replay); }).ended);
  EXPECT_EQ(verdict.outcome, ReplayVerdict::Outcome::kIdentical) << verdict.reason;
  RunWindowOverride() = WindowOverride{};
  if (failed || HasFailure()) {
    const auto kept = std::filesystem::temp_directory_path() / "ship-seen.orbixreplay";
    std::filesystem::copy_file(path, kept, std::filesystem::copy_options::overwrite_existing);
    std::printf("the recorded game is kept in %s (orbix --replay watches it)\n",
                kept.string().c_str());
  }
}

}  // namespace
