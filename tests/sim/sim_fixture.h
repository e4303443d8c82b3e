#pragma once
// A small world for simulation tests: a fresh engine state with a 640 x 400 screen, objects
// added one by one, and the simulation's media calls recorded instead of drawn or played.
#include <gtest/gtest.h>

#include <set>
#include <vector>

#include "runtime/testing/base_testing.h"
#include "sim/frame_update.h"
#include "sim/media_calls.h"
#include "state/engine_state.h"
#include "world/movement_modes.h"
#include "world/object_ids.h"

struct MediaCall {
  enum Kind { Blend, Resize, Turn, Draw, Fill, Sound } kind;
  int a = 0, b = 0, c = 0, d = 0;
  bool operator==(const MediaCall&) const = default;
};

inline std::vector<MediaCall> mediaCalls;
inline std::set<int> loadedClips;

inline SimMediaCalls RecordingMediaCalls() {
  return {
      [](int quad) { return quad != 0 ? 1 : 0; },
      [](int s, int d) {
        mediaCalls.push_back({MediaCall::Blend, s, d});
      },
      [](int q, int w, int h) {
        mediaCalls.push_back({MediaCall::Resize, q, w, h});
      },
      [](int q, int angle, int rel) {
        mediaCalls.push_back({MediaCall::Turn, q, angle, rel});
      },
      [](int q, int x, int y, int alpha) {
        mediaCalls.push_back({MediaCall::Draw, q, x, y, alpha});
      },
      [](int colour) {
        mediaCalls.push_back({MediaCall::Fill, colour});
      },
      [](int sound) { return loadedClips.count(sound) ? 1 : 0; },
      [](int sound, int flags) {
        mediaCalls.push_back({MediaCall::Sound, sound, flags});
        return 1;
      },
  };
}

class SimTest : public ::testing::Test {
 protected:
  void SetUp() override {
    engine = EngineState{};
    SetStartValues();
    engine.config.screenWidth = 640;
    engine.config.screenHeight = 400;
    engine.screen.screenPixelWidth = 640;
    engine.screen.screenPixelHeight = 400;
    engine.world.playAreaTop = 0;
    engine.world.playAreaBottom = 400;
    engine.sound.musicModuleLoaded = true;  // keeps the level's sound loading out of these tests
    engine.objects.clear();
    engine.world.lastObject = -1;
    engine.world.topLayer = 0;
    engine.sim.playerObject = -1;  // no player until a test adds one
    mediaCalls.clear();
    loadedClips.clear();
    simMedia = RecordingMediaCalls();
    SeedRandom(12345);
  }

  void TearDown() override {
    simMedia = RuntimeMediaCalls();
    engine = EngineState{};
  }

  // A live, drawable, opaque object of layer 0 with nothing else switched on.
  static WorldObject Thing(int x, int y, float width = 10, float height = 10) {
    WorldObject o;
    o.quad = 1;
    o.x = x;
    o.y = y;
    o.width = width;
    o.height = height;
    o.baseWidth = width;
    o.baseHeight = height;
    o.active = 1;
    o.transparency = 255;
    o.velo = 1;
    return o;
  }

  // A steerable player in movement mode 6 that collides.
  static WorldObject Player(int x, int y, float width = 10, float height = 10) {
    WorldObject o = Thing(x, y, width, height);
    o.id = object_id::kPlayerShip;
    o.playerId = 1;
    o.playerMove = movement_mode::kAnyDirection;
    o.collision = 1;
    o.hp = 10;
    return o;
  }

  static int Add(const WorldObject& o) {
    engine.objects.push_back(o);
    engine.world.lastObject = static_cast<int>(engine.objects.size()) - 1;
    return engine.world.lastObject;
  }

  static WorldObject& Obj(int index) { return engine.objects[index]; }

  static void RunFrames(int frames) {
    for (int f = 0; f < frames; ++f) UpdateFrame();
  }

  // Updates one object as the walk does, without drawing.
  static void Update(int index) {
    engine.sim.currentObject = index;
    UpdateObject(index);
  }

  static std::vector<MediaCall> CallsOf(MediaCall::Kind kind) {
    std::vector<MediaCall> found;
    for (const MediaCall& c : mediaCalls)
      if (c.kind == kind) found.push_back(c);
    return found;
  }
};
