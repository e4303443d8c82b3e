// Alt+Enter in the middle of sector 1: after ten seconds of play the window becomes the full
// screen and back, in the game and in the editor opened on that world, and every object
// stays where it was on the screen, in proportion: the
// scenery does not jump back to where the level file put it, the ship does not return to
// its start, the enemies on screen stay on screen.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <string>
#include <vector>

#include "engine/main_loop.h"
#include "engine/screen_toggle.h"
#include "engine/startup.h"
#include "runtime/input/key_codes.h"
#include "runtime/process/program_end_catcher.h"
#include "shipped_game_fixture.h"

namespace {

constexpr int kPlayedFrames = 600;

// Where an object is and how it moves, as the screen shows it.
struct Seen {
  int x, y;
  float fx, fy, width, height, velo;
  int8_t active;
};

struct Mapping {
  float scaleX, scaleY, top, width, height;
};

std::vector<Seen> SeeWorld() {
  std::vector<Seen> seen;
  for (int k = 0; k <= engine.world.lastObject; ++k) {
    const WorldObject& o = engine.objects[k];
    seen.push_back({o.x, o.y, o.fx, o.fy, o.width, o.height, o.velo, o.active});
  }
  return seen;
}

Mapping CurrentMapping() {
  return {engine.screen.desktopScaleX, engine.screen.desktopScaleY, engine.world.letterboxTop,
          engine.config.screenWidth, engine.config.screenHeight};
}

class AltEnterWorldTest : public ShippedGameTest {
 protected:
  void SetUp() override { UseShippedGame(1280, 800, 3); }

  // Sector 1 started with Space and played: steering round and firing.
  void PlaySectorOne() {
    for (int f = 0; engine.flow.loadedLevel != 1; ++f) {
      ASSERT_LT(f, 200) << "sector 1 did not start";
      InjectKey(key_code::kSpace, f % 2 == 0);
      ASSERT_TRUE(RunMainLoopPass());
    }
    for (int f = 0; f < kPlayedFrames; ++f) {
      InjectKey(key_code::kUp, f % 240 < 60);
      InjectKey(key_code::kRight, f % 240 >= 60 && f % 240 < 120);
      InjectKey(key_code::kDown, f % 240 >= 120 && f % 240 < 180);
      InjectKey(key_code::kSpace, f % 8 < 4);
      ASSERT_TRUE(RunMainLoopPass());
    }
    for (int key : {key_code::kUp, key_code::kRight, key_code::kDown, key_code::kSpace})
      InjectKey(key, false);
  }

  // Every object of `before`, seen on the screen `from`, is where the proportional mapping
  // onto the screen `to` puts it, within `slack` pixels.
  static void ExpectInProportion(const std::vector<Seen>& before, const Mapping& from,
                                 const Mapping& to, double slack) {
    const double rx = to.scaleX / from.scaleX, ry = to.scaleY / from.scaleY;
    const double speed = (to.width + to.height) / (from.width + from.height);
    const std::vector<Seen> after = SeeWorld();
    ASSERT_EQ(after.size(), before.size());
    int misplaced = 0;
    for (size_t k = 0; k < before.size(); ++k) {
      const Seen& b = before[k];
      const Seen& a = after[k];
      const double x = b.x * rx, y = (b.y - from.top) * ry + to.top;
      const double fx = b.fx * rx, fy = (b.fy - from.top) * ry + to.top;
      const bool placed = std::abs(a.x - x) <= slack && std::abs(a.y - y) <= slack &&
                          std::abs(a.fx - fx) <= slack && std::abs(a.fy - fy) <= slack;
      const bool sized = std::abs(a.width - b.width * rx) <= 0.01 + slack / 100 &&
                         std::abs(a.height - b.height * ry) <= 0.01 + slack / 100 &&
                         std::abs(a.velo - b.velo * speed) <= 0.001 + std::abs(b.velo) * 1e-4;
      if ((placed && sized && a.active == b.active) || misplaced++ >= 5) continue;
      ADD_FAILURE() << "object " << k << " was at " << b.x << "," << b.y << " (home " << b.fx << ","
                    << b.fy << ", " << b.width << " x " << b.height << ", velo " << b.velo
                    << "), expected at " << x << "," << y << " (home " << fx << "," << fy
                    << ", velo " << b.velo * speed << "), is at " << a.x << "," << a.y << " (home "
                    << a.fx << "," << a.fy << ", " << a.width << " x " << a.height << ", velo "
                    << a.velo << ")";
    }
    EXPECT_EQ(misplaced, 0) << "objects out of place of " << before.size();
  }
};

TEST_F(AltEnterWorldTest, AfterTenSecondsOfPlayEveryObjectStaysInProportion) {
  {
    const ProgramEndReport started = RunUntilProgramEnd(PrepareEngine);
    ASSERT_FALSE(started.ended) << started.boxes;
  }
  PlaySectorOne();
  if (HasFatalFailure()) return;
  const std::vector<Seen> window = SeeWorld();
  const Mapping windowMapping = CurrentMapping();
  // Play moved the world: many objects are no longer at home, or the test would show little.
  int moved = 0;
  for (const Seen& s : window) moved += s.x != static_cast<int>(s.fx);
  ASSERT_GT(moved, 100);

  SwitchScreenMode();
  ASSERT_EQ(engine.config.windowMode, 0);
  ExpectInProportion(window, windowMapping, CurrentMapping(), 1.0);
  const std::vector<Seen> full = SeeWorld();
  const Mapping fullMapping = CurrentMapping();

  SwitchScreenMode();
  ASSERT_EQ(engine.config.windowMode, 1);
  ExpectInProportion(full, fullMapping, CurrentMapping(), 1.0);
  // And there and back lands where the world was, to the rounding of two moves.
  ExpectInProportion(window, windowMapping, CurrentMapping(), 2.0);

  // The editor (F9) opened on the played world carries it the same way.
  engine.config.buildMode = 1;
  const std::vector<Seen> editing = SeeWorld();
  SwitchScreenMode();
  ExpectInProportion(editing, windowMapping, CurrentMapping(), 1.0);
  const std::vector<Seen> editingFull = SeeWorld();
  const Mapping editingFullMapping = CurrentMapping();
  SwitchScreenMode();
  ExpectInProportion(editingFull, editingFullMapping, CurrentMapping(), 1.0);
  engine.config.buildMode = 0;

  // The game goes on from there: the world still scrolls.
  const std::vector<Seen> before = SeeWorld();
  for (int f = 0; f < 10; ++f) ASSERT_TRUE(RunMainLoopPass());
  int scrolled = 0;
  for (int k = 0; k <= engine.world.lastObject; ++k) scrolled += engine.objects[k].x != before[k].x;
  EXPECT_GT(scrolled, 100);
}

}  // namespace
