// Cost of one UpdateFrame on generated worlds. Drawing is excluded: the simulation's media
// table is pointed at calls that do nothing (every quad "exists", so every object is walked,
// updated and "drawn" at no cost).
//
// BM_UpdateFrame: 2,000 to 100,000 objects over 16 or 64 layers, 300 of them colliding (the
// player included), the world scrolling with parallax or still. Each object is visited in its
// own layer's pass only, and each colliding object looks only at the objects near it, so the
// time per object (ns_per_object) should stay flat as the world grows.
// Every layer pass still scrolls every object, but the steps are counted and each record
// takes them when its position is wanted (its visit, a collision pass, the frame's end), so
// a frame reads and writes each position a few times instead of (topLayer + 1) times; what
// remains is mostly the visits themselves, each to a record far from the one before.
// BM_ManyColliders: 20,000 objects of which a fifth are shots and enemies flying through each
// other and hitting; the battle is set back every 30 frames (outside the timing) so that
// every stretch of frames measured plays the same fights.
#include <benchmark/benchmark.h>

#include <random>
#include <vector>

#include "sim/frame_update.h"
#include "sim/media_calls.h"
#include "state/engine_state.h"
#include "world/movement_modes.h"
#include "world/object_ids.h"

namespace {

constexpr int kColliding = 300;

SimMediaCalls FreeMediaCalls() {
  return {[](int) { return 1; }, [](int, int) {},           [](int, int, int) {},
          [](int, int, int) {},  [](int, int, int, int) {}, [](int) {},
          [](int) { return 0; }, [](int, int) { return 0; }};
}

void StartWorld(int objects, int layers, bool scrolling) {
  engine = EngineState{};
  SetStartValues();
  engine.config.screenWidth = 1280;
  engine.config.screenHeight = 800;
  engine.screen.screenPixelWidth = 1280;
  engine.screen.screenPixelHeight = 800;
  engine.world.playAreaBottom = 800;
  engine.sound.musicModuleLoaded = true;
  engine.world.worldScrollH = scrolling ? -0.25f : 0.0f;
  engine.world.layerScrollUsed = 1;
  engine.world.topLayer = layers - 1;
  engine.objects.assign(objects, WorldObject{});
  std::mt19937 random(2024);
  std::uniform_int_distribution<int> x(0, 1279), y(0, 760), layer(0, layers - 1);
  for (int i = 0; i < objects; ++i) {
    WorldObject& o = engine.objects[i];
    o.quad = 1;
    o.active = 1;
    o.transparency = 255;
    o.x = x(random);
    o.y = y(random);
    o.width = o.height = 24;
    o.velo = 1;
    o.layer = layer(random);
    o.loopH = 1;
    if (i % 7 == 0) o.rotate = 2;
    if (i % 5 == 0) o.moveH = -1;
  }
  engine.world.lastObject = objects - 1;
}

// The first object is the player, steered and blocked like in play.
void MakePlayer() {
  WorldObject& player = engine.objects[0];
  player.collision = 1;
  player.playerId = 1;
  player.playerMove = movement_mode::kAnyDirection;
  player.id = object_id::kPlayerShip;
  player.hp = 1000000;
  player.moveH = 0;
  player.loopH = 0;
  player.x = 300;
  player.y = 300;
}

// Objects wrap around horizontally and carry no rule that switches them off, so the world
// looks the same however many frames the benchmark runs.
void BuildWorld(int objects, int layers, bool scrolling) {
  StartWorld(objects, layers, scrolling);
  for (int i = 0; i < kColliding; ++i) {
    WorldObject& o = engine.objects[i * (objects / kColliding)];
    o.collision = 1;
    o.moveH = i % 2 == 0 ? 1.0f : -1.0f;
  }
  MakePlayer();
}

// Every tenth object a player shot flying right, every tenth (shifted by five) an enemy
// flying left: shots hit enemies, enemies and the player meet.
void BuildBattle(int objects) {
  StartWorld(objects, 16, true);
  for (int i = 0; i < objects; i += 10) {
    WorldObject& shot = engine.objects[i];
    shot.collision = 1;
    shot.id = object_id::kPlayerShot;
    shot.moveH = 4;
    shot.width = 12;
    shot.height = 4;
    if (i + 5 >= objects) break;
    WorldObject& enemy = engine.objects[i + 5];
    enemy.collision = 1;
    enemy.id = object_id::kEnemy;
    enemy.hp = 1;
    enemy.moveH = -2;
  }
  MakePlayer();
}

void CountPerObject(benchmark::State& state, int objects) {
  state.counters["ns_per_object"] = benchmark::Counter(
      static_cast<double>(objects) * state.iterations(),
      benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}

void BM_UpdateFrame(benchmark::State& state) {
  const int objects = static_cast<int>(state.range(0)), layers = static_cast<int>(state.range(1));
  BuildWorld(objects, layers, state.range(2) != 0);
  const SimMediaCalls saved = simMedia;
  simMedia = FreeMediaCalls();
  int frame = 0;
  for (auto _ : state) {
    engine.sim.playerMoveX = (frame++ / 60) % 2 == 0 ? 1 : -1;
    UpdateFrame();
  }
  simMedia = saved;
  CountPerObject(state, objects);
}

BENCHMARK(BM_UpdateFrame)
    ->ArgNames({"objects", "layers", "scrolling"})
    ->ArgsProduct({{2000, 20000, 100000}, {16}, {1, 0}})
    ->Args({20000, 64, 1})
    ->Unit(benchmark::kMicrosecond);

void BM_ManyColliders(benchmark::State& state) {
  const int objects = static_cast<int>(state.range(0));
  BuildBattle(objects);
  const std::vector<WorldObject> start = engine.objects;
  const SimMediaCalls saved = simMedia;
  simMedia = FreeMediaCalls();
  int frame = 0;
  for (auto _ : state) {
    if (++frame % 30 == 0) {
      state.PauseTiming();
      engine.objects = start;
      state.ResumeTiming();
    }
    engine.sim.playerMoveX = (frame / 60) % 2 == 0 ? 1 : -1;
    UpdateFrame();
  }
  simMedia = saved;
  CountPerObject(state, objects);
}

BENCHMARK(BM_ManyColliders)
    ->ArgName("objects")
    ->Arg(2000)
    ->Arg(20000)
    ->Unit(benchmark::kMicrosecond);

}  // namespace
