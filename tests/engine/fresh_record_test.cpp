// What the subsystems keep between calls starts over when the engine record is assigned
// afresh, as tests and replay verification do: nothing one run left behind reaches the next.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "config/player_settings.h"
#include "engine/mute_key.h"
#include "runtime/input/key_codes.h"
#include "runtime/input/keyboard.h"
#include "runtime/sound/output_volume.h"
#include "runtime/testing/input_testing.h"
#include "sim/collision_index.h"
#include "sim/objects_by_id.h"
#include "state/engine_state.h"
#include "world/world_read_hook.h"

namespace {

bool CollisionIndexAnswers() {
  BeginCollisionFrame();
  const bool answers = StartCandidatePass(0, -1, CandidateSearch{0, 1, 0, 1, false, 0, 0, 0, 0});
  EndCollisionFrame();
  return answers;
}

bool IdIndexAnswers() {
  BeginIdFrame();
  const bool answers = ObjectsWithId(7) != nullptr;
  EndIdFrame();
  return answers;
}

bool ReadHookInstalled() {
  WorldReadHook previous = SetWorldReadHook({});
  const bool installed = static_cast<bool>(previous);
  SetWorldReadHook(std::move(previous));
  return installed;
}

// A press of M, the first thing the keyboard sees: muting must follow it.
bool MutePressActs() {
  const bool before = OutputMuted();
  ResetInputForTests();
  InitKeys();
  InjectKey(key_code::kM, true);
  PollKeys();
  ToggleMuteOnKey();
  const bool acted = OutputMuted() != before;
  ResetInputForTests();
  InitKeys();
  SetOutputMuted(before);
  return acted;
}

class FreshRecordTest : public ::testing::Test {
 protected:
  void SetUp() override {
    engine = EngineState{};
    ResetInputForTests();
    InitKeys();
  }
  void TearDown() override {
    engine = EngineState{};
    ResetInputForTests();
  }
};

TEST_F(FreshRecordTest, NothingLeftByTheLastRunSurvivesIt) {
  const struct {
    std::string what;
    std::function<void()> leaveBehind;
    std::function<bool()> freshState;
  } cases[] = {
      {"the collision index switched off", [] { SetCollisionIndexEnabled(false); },
       CollisionIndexAnswers},
      {"the id index switched off", [] { SetIdIndexEnabled(false); }, IdIndexAnswers},
      {"a world read hook left installed", [] { SetWorldReadHook([](const WorldRecordRead&) {}); },
       [] { return !ReadHookInstalled(); }},
      {"M held down as the run ended",
       [] {
         InjectKey(key_code::kM, true);
         PollKeys();
         ToggleMuteOnKey();
       },
       MutePressActs},
      {"the level sound loader set by start-up", [] { engine.loadLevelSound = [] {}; },
       [] { return engine.loadLevelSound == nullptr; }},
  };
  for (const auto& c : cases) {
    ASSERT_TRUE(c.freshState()) << c.what << ": not so even before";
    engine = EngineState{};
    c.leaveBehind();
    ASSERT_FALSE(c.freshState()) << c.what << ": the case leaves nothing behind";
    engine = EngineState{};
    EXPECT_TRUE(c.freshState()) << c.what << " survives a fresh engine record";
  }
  SetOutputMuted(false);
  RunPlayerSettings().mute = false;
}

// A copy of the record, as tests take to start several runs from one state, starts without
// what the original keeps, and compares equal to it.
TEST_F(FreshRecordTest, ACopyStartsOverAndStillComparesEqual) {
  SetCollisionIndexEnabled(false);
  EngineState copy = engine;
  EXPECT_EQ(copy, engine);
  engine = copy;
  EXPECT_TRUE(CollisionIndexAnswers());
}

}  // namespace
