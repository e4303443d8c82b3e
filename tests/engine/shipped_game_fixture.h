#pragma once
// The shipped game started through the real start-up on an off-screen window of a given
// size, in a scratch copy of the game data, with frames unpaced and the world's quads not
// rasterized (nobody sees these frames; everything else of each pass runs as in the game).
// Random numbers come from a fixed seed, so every run plays the same game.
#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <ostream>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "runtime/base/scratch_directory.h"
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

struct PlayScreen {
  int width, height;
};

inline void PrintTo(const PlayScreen& size, std::ostream* out) {
  *out << size.width << " x " << size.height;
}

inline std::string ScreenName(const testing::TestParamInfo<PlayScreen>& info) {
  return std::to_string(info.param.width) + "x" + std::to_string(info.param.height);
}

// Sets the value line of each keyed record KEY ("KEY", "{", value, "}") in a CR LF file.
inline void SetRecords(const std::string& path,
                       const std::vector<std::pair<std::string, std::string>>& values) {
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

// The ship of the loaded level: its object marked with a player id, or -1.
inline int Ship() {
  for (int k = 0; k <= engine.world.lastObject && k < static_cast<int>(engine.objects.size());
       ++k) {
    if (engine.objects[k].playerId != 0) return k;
  }
  return -1;
}

inline bool ShipLost() {
  const int ship = Ship();
  if (engine.sim.playerDead == 1) return true;
  return ship >= 0 && (engine.objects[ship].active < 1 || engine.objects[ship].hp < 1);
}

inline std::string ShipReport() {
  std::ostringstream text;
  const int ship = Ship();
  text << "level " << engine.flow.loadedLevel << ", playerDead " << int(engine.sim.playerDead)
       << ", playerObject " << engine.sim.playerObject << ", ship object " << ship;
  if (ship >= 0) {
    const WorldObject& o = engine.objects[ship];
    text << " at x " << o.x << " y " << o.y << ", width " << o.width << ", active " << int(o.active)
         << ", hp " << o.hp;
  }
  // After the game-over banner the wreck has lost its player id but is still the object
  // the countdown to the title looks at.
  if (engine.sim.playerObject >= 0 &&
      engine.sim.playerObject < static_cast<int>(engine.objects.size())) {
    const WorldObject& o = engine.objects[engine.sim.playerObject];
    text << ", object " << engine.sim.playerObject << " has active " << int(o.active) << ", hp "
         << o.hp << ", death countdown " << engine.sim.deathDelayCounter << " of "
         << engine.sim.deathDelay;
  }
  return text.str();
}

class ShippedGameTest : public testing::Test {
 protected:
  // The game data in the scratch directory, set to open a window of width x height.
  void UseShippedGame(int width, int height, uint32_t seed) {
    // Both folders without their "/" at the end: MinGW's library copies nothing then.
    std::filesystem::copy(std::filesystem::path(ORBIX_DEMO_DIR).parent_path(),
                          std::filesystem::path(scratch_.Path()).parent_path(),
                          std::filesystem::copy_options::recursive);
    SetRecords(scratch_.Path() + "_DATA/app.txt", {{"WINDOWMODE", "1"},
                                                   {"WIDTH", std::to_string(width)},
                                                   {"HEIGHT", std::to_string(height)}});
    ResetInputForTests();
    SeedRandom(seed);
    PaceFramesForTests(false);
    simMedia.drawQuad = [](int, int, int, int) {};
  }
  void TearDown() override {
    PaceFramesForTests(true);
    simMedia = RuntimeMediaCalls();
    CloseAllWindows();
    CloseDisplay();
    ResetInputForTests();
  }

  ScratchDirectory scratch_;
  WorkingDirectoryChange inside_{scratch_.Path()};
};
