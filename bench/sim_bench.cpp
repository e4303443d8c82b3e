// Cost of one UpdateFrame on a generated world: 2,000 or 20,000 objects over 16 or 64
// layers, 300 of them colliding (the player included), the world scrolling with parallax.
// Each object is visited in its own layer's pass only, so the time per frame should grow
// with the objects and hardly with the layers (every pass still scrolls every object: a few
// nanoseconds each). Most of the time goes to the colliding objects, each of which tests
// every other object; the still world (no scroll) shows the walk alone. Drawing is excluded:
// the simulation's media table is pointed at calls that do nothing (every quad "exists", so
// every object is walked, updated and "drawn" at no cost).
#include <benchmark/benchmark.h>

#include <random>

#include "sim/frame_update.h"
#include "sim/media_calls.h"
#include "state/engine_state.h"
#include "world/movement_modes.h"
#include "world/object_ids.h"

namespace {

constexpr int kColliding = 300;

SimMediaCalls FreeMediaCalls() {
  return {[](int) { return 1; },
          [](int, int) {},
          [](int, int, int) {},
          [](int, int, int) {},
          [](int, int, int, int) {},
          [](int) {},
          [](int) { return 0; },
          [](int, int) { return 0; }};
}

// Objects wrap around horizontally and carry no rule that switches them off, so the world
// looks the same however many frames the benchmark runs.
void BuildWorld(int objects, int layers, bool scrolling) {
  engine = EngineState{};
  SetStartValues();
  engine.screenWidth = 1280;
  engine.screenHeight = 800;
  engine.screenPixelWidth = 1280;
  engine.screenPixelHeight = 800;
  engine.playAreaBottom = 800;
  engine.musicModuleLoaded = 1;
  engine.worldScrollH = scrolling ? -0.25f : 0.0f;
  engine.layerScrollUsed = 1;
  engine.topLayer = layers - 1;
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
  // The first colliding object is the player, steered and blocked like in play.
  for (int i = 0; i < kColliding; ++i) {
    WorldObject& o = engine.objects[i * (objects / kColliding)];
    o.collision = 1;
    o.moveH = i % 2 == 0 ? 1.0f : -1.0f;
  }
  WorldObject& player = engine.objects[0];
  player.playerId = 1;
  player.playerMove = movement_mode::kAnyDirection;
  player.id = object_id::kPlayerShip;
  player.hp = 1000000;
  player.moveH = 0;
  player.loopH = 0;
  player.x = 300;
  player.y = 300;
  engine.lastObject = objects - 1;
}

void BM_UpdateFrame(benchmark::State& state) {
  const int objects = static_cast<int>(state.range(0)), layers = static_cast<int>(state.range(1));
  BuildWorld(objects, layers, state.range(2) != 0);
  const SimMediaCalls saved = simMedia;
  simMedia = FreeMediaCalls();
  int frame = 0;
  for (auto _ : state) {
    engine.playerMoveX = (frame++ / 60) % 2 == 0 ? 1 : -1;
    UpdateFrame();
  }
  simMedia = saved;
  state.counters["ns_per_object"] = benchmark::Counter(
      static_cast<double>(objects) * state.iterations(),
      benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}

BENCHMARK(BM_UpdateFrame)
    ->ArgNames({"objects", "layers", "scrolling"})
    ->ArgsProduct({{2000, 20000}, {16, 64}, {1, 0}})
    ->Unit(benchmark::kMicrosecond);

}  // namespace
