// The collision passes that look only at the objects near the player and the mover, and the
// followers that look only at the objects of their target id, must play
// the same game as passes that walk the whole table: the same contacts in the same order.
// Each random world is run twice from the same start and the same random seed, once with
// each walk, and the whole engine state and every media call are compared after each frame.
#include <gtest/gtest.h>

#include <random>
#include <vector>

#include "runtime/testing/base_testing.h"
#include "sim/collision.h"
#include "sim/collision_index.h"
#include "sim/frame_update.h"
#include "sim/media_calls.h"
#include "sim/objects_by_id.h"
#include "sim/sim_fixture.h"
#include "state/engine_state.h"
#include "world/movement_modes.h"
#include "world/object_ids.h"

namespace {

class RandomWorld {
 public:
  explicit RandomWorld(uint32_t seed) : random_(seed) {}

  // Anything from an empty world to a few hundred objects; sizes from zero to huge,
  // positions on and around the screen's edges, every touch effect and collision kind.
  EngineState Make() {
    EngineState e{};
    engine = EngineState{};
    SetStartValues();
    e = engine;
    e.config.screenWidth = e.screen.screenPixelWidth = Pick({640, 1280});
    e.config.screenHeight = e.screen.screenPixelHeight = Pick({400, 800});
    e.world.playAreaTop = Pick({0, 0, 40});
    e.world.playAreaBottom = e.config.screenHeight - e.world.playAreaTop;
    e.sound.musicModuleLoaded = true;
    e.sim.levelInMotion = true;
    e.world.worldScrollH = Pick({0.0f, 0.0f, -0.5f, -1.25f, 2.5f, -7.0f});
    e.world.worldScrollV = Pick({0.0f, 0.0f, 0.5f, -3.0f});
    e.world.layerScrollUsed = Pick({0, 1, 1, 2});
    e.sim.tickPeriod = Pick({1, 3, 50});
    const int count = Pick({0, 1, 2, 5, 20, 60, 60, 200, 400});
    e.objects.assign(count + Pick({0, 3}), WorldObject{});
    e.world.lastObject = count - 1;
    e.world.topLayer = Pick({0, 1, 3});
    for (int i = 0; i < count; ++i) MakeObject(e, e.objects[i]);
    if (count > 0 && Chance(9, 10)) MakePlayer(e, Uniform(0, count - 1));
    // A few types' templates, so that relaunched enemies and spawns have sizes and speeds.
    for (int t = 0; t < 6; ++t) {
      TypeTemplate& tt = e.typeTemplates[t];
      // One statement a draw, so the draws come in this order.
      tt = TypeTemplate{};
      tt.transparency = 255;
      tt.moveH = Real(-3, 3);
      tt.moveV = Real(-3, 3);
      tt.hp = Uniform(0, 5);
      tt.velo = Real(0, 4);
      tt.collision = static_cast<int8_t>(Uniform(0, 2));
      tt.active = static_cast<int8_t>(Uniform(0, 1));
      tt.width = Size();
      tt.height = Size();
    }
    return e;
  }

  int Uniform(int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(random_); }
  float Real(float lo, float hi) { return std::uniform_real_distribution<float>(lo, hi)(random_); }
  bool Chance(int in, int of) { return Uniform(1, of) <= in; }
  template <typename T>
  T Pick(std::initializer_list<T> values) {
    return values.begin()[Uniform(0, static_cast<int>(values.size()) - 1)];
  }

 private:
  float Size() {
    switch (Uniform(0, 9)) {
      case 0: return 0;
      case 1: return 1e6f;
      case 2: return Real(0, 2);
      case 3: return -Real(1, 40);
      case 4: return 3e38f;
      default: return static_cast<float>(Uniform(1, 80)) + Pick({0.0f, 0.5f, 0.25f});
    }
  }

  int Position(float screen) {
    const int s = static_cast<int>(screen);
    switch (Uniform(0, 9)) {
      case 0: return 0;
      case 1: return s;
      case 2: return s - 1;
      case 3: return -Uniform(1, 100);
      case 4: return Pick({-5000, 5000, 1 << 30, -(1 << 30) - 7});
      default: return Uniform(-s, 2 * s);
    }
  }

  void MakeObject(const EngineState& e, WorldObject& o) {
    o.quad = Chance(19, 20) ? 1 : 0;
    o.type = Uniform(0, 5);
    o.active = Pick<int8_t>({0, 1, 1, 1, 1, 2});
    o.collision = Pick<int8_t>({0, 1, 1, 1, 2});
    o.transparency = 255;
    o.touchTransparency = Pick({0, 0, 120});
    o.x = Position(e.config.screenWidth);
    o.y = Position(e.config.screenHeight);
    o.fx = static_cast<float>(o.x);
    o.fy = static_cast<float>(o.y);
    o.width = Size();
    o.height = Size();
    o.baseWidth = o.width;
    o.baseHeight = o.height;
    o.layer = Uniform(0, e.world.topLayer);
    o.id = Pick({0, 0, 0, 5, 5, 9, 12, 13, 20, 21, 22, 23, 37, 41, 41});
    o.hp = Uniform(0, 3);
    o.velo = Pick({0.0f, 0.5f, 1.0f, 2.0f, 6.0f, -1.0f});
    o.moveH = Pick({0.0f, 0.0f, 1.0f, -1.0f, 2.5f, -4.0f, 0.4f});
    o.moveV = Pick({0.0f, 0.0f, 1.0f, -1.0f, 0.6f});
    o.gravity = Pick({0, 0, 0, 1, -1});
    o.globalGravity = Pick({0.0f, 0.0f, 0.5f});
    if (Chance(1, 6)) o.transport = Pick<int8_t>({2, 4, 6, 8, 5});
    if (Chance(1, 5)) o.touchMove = 1;
    if (Chance(1, 6)) o.touchRotate = Pick({3, -2, 20});
    if (Chance(1, 6)) o.collisionDestroy = Pick<int8_t>({1, 2});
    if (Chance(1, 8)) o.fadeStep = Pick({1, 5});
    if (Chance(1, 8)) o.expansionValue = Real(4, 60);
    if (Chance(1, 8)) o.loopH = Pick<int8_t>({1, -1});
    if (Chance(1, 10)) o.goBack = 2;
    if (Chance(1, 10)) o.emitter = 3;
    if (Chance(1, 10)) o.rotate = 4;
    if (Chance(1, 12)) o.follow = Pick({1, 9});
    if (Chance(1, 15)) o.useWeapon = Uniform(0, 12);
  }

  void MakePlayer(EngineState& e, int index) {
    WorldObject& p = e.objects[index];
    e.sim.playerObject = index;
    p.playerId = 1;
    p.id = object_id::kPlayerShip;
    p.active = 1;
    p.quad = 1;
    p.collision = Chance(9, 10) ? 1 : 2;
    p.playerMove = movement_mode::kAnyDirection;
    p.velo = Pick({1.0f, 3.0f, 8.0f});
    p.hp = Uniform(1, 20);
    p.x = Uniform(-20, static_cast<int>(e.config.screenWidth));
    p.y = Uniform(0, static_cast<int>(e.config.screenHeight));
    p.width = p.height = Pick({16.0f, 32.0f, 0.0f});
    p.gravity = Pick({0, 0, 1});
    if (Chance(1, 5)) p.dynamicScrollH = Pick({4, 10});
    // A crowd of walls around the ship: contacts that snap it, from every side.
    for (int k = 0; k < static_cast<int>(e.objects.size()) / 3; ++k) {
      WorldObject& w = e.objects[Uniform(0, e.world.lastObject)];
      if (&w == &p) continue;
      w.x = p.x + Uniform(-40, 40);
      w.y = p.y + Uniform(-40, 40);
    }
  }

  std::mt19937 random_;
};

struct Played {
  std::vector<EngineState> states;
  std::vector<std::vector<MediaCall>> calls;
};

Played Play(const EngineState& start, bool withIndex, uint32_t seed,
            const std::vector<int>& moves) {
  // The switches belong to the record: set after it is assigned.
  engine = start;
  SetCollisionIndexEnabled(withIndex);
  SetIdIndexEnabled(withIndex);
  SeedRandom(seed);
  simMedia = RecordingMediaCalls();
  Played run;
  for (size_t f = 0; f + 1 < moves.size(); f += 2) {
    mediaCalls.clear();
    engine.sim.playerMoveX = moves[f];
    engine.sim.playerMoveY = moves[f + 1];
    UpdateFrame();
    run.states.push_back(engine);
    run.calls.push_back(mediaCalls);
  }
  SetCollisionIndexEnabled(true);
  SetIdIndexEnabled(true);
  return run;
}

// The first object field in which two tables differ, to make a failure readable.
std::string FirstDifference(const EngineState& a, const EngineState& b) {
  if (a.objects.size() != b.objects.size()) return "table size";
  for (size_t k = 0; k < a.objects.size(); ++k) {
    const WorldObject &p = a.objects[k], &q = b.objects[k];
    if (p == q) continue;
    return "object " + std::to_string(k) + ": x " + std::to_string(p.x) + "/" +
           std::to_string(q.x) + " y " + std::to_string(p.y) + "/" + std::to_string(q.y) +
           " active " + std::to_string(p.active) + "/" + std::to_string(q.active) + " hp " +
           std::to_string(p.hp) + "/" + std::to_string(q.hp) + " rotate " +
           std::to_string(p.rotate) + "/" + std::to_string(q.rotate);
  }
  return "a global";
}

TEST(CollisionIndexTest, BothWalksPlayTheSameGameOverThousandsOfRandomWorlds) {
  constexpr int kWorlds = 3000;
  constexpr int kFrames = 8;
  int worldsWithContacts = 0;
  for (uint32_t seed = 1; seed <= kWorlds; ++seed) {
    RandomWorld maker(seed);
    const EngineState start = maker.Make();
    std::vector<int> moves;
    for (int f = 0; f < kFrames; ++f) {
      moves.push_back(maker.Uniform(-1, 1));
      moves.push_back(maker.Uniform(-1, 1));
    }
    const Played all = Play(start, false, seed, moves);
    const Played near = Play(start, true, seed, moves);
    for (int f = 0; f < kFrames; ++f) {
      ASSERT_TRUE(all.states[f] == near.states[f])
          << "world " << seed << ", frame " << f << ": "
          << FirstDifference(all.states[f], near.states[f]);
      ASSERT_EQ(all.calls[f], near.calls[f]) << "world " << seed << ", frame " << f;
    }
    if (!(all.states.back().objects == start.objects)) ++worldsWithContacts;
  }
  // The worlds must have done something for the comparison to mean anything.
  EXPECT_GT(worldsWithContacts, kWorlds / 2);
}

}  // namespace
