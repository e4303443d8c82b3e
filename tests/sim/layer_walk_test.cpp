// The frame walk visits each object only in its own layer's pass; it must do exactly what
// visiting every object in every pass does: the same media calls in the same order and the
// same world afterwards, with the world scroll running in every pass.
#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <vector>

#include "runtime/base/services.h"
#include "sim/layer_buckets.h"
#include "sim/ticker.h"
#include "sim_fixture.h"

namespace {

// Every object in every pass, as the walk is defined.
void UpdateFrameVisitingAll() {
  if (engine.world.lastObject == 0) simMedia.fillBackBuffer(PackColour(150, 150, 0));
  const int last = std::min<int>(engine.world.lastObject,
                                 static_cast<int>(engine.objects.size()) - 1);
  for (int layer = 0; layer <= engine.world.topLayer; ++layer)
    for (int i = 0; i <= last; ++i) VisitObject(layer, i);
}

struct WalkCase {
  const char* name;
  float scrollH, scrollV;
  int layerScrollUsed;
  int buildMode;
  int topLayer;
};

struct Outcome {
  std::vector<MediaCall> calls;
  std::vector<std::vector<float>> objects;
  int currentObject, drawObject, playerObject;
};

class LayerWalkTest : public SimTest {
 protected:
  // A mixed world: layers inside and outside the walked range (negative ones and ones that
  // only match as 8-bit values), dead objects, objects without a quad, colliding movers, a
  // player, shadows, reflections and flicker.
  static void BuildWorld(const WalkCase& c) {
    std::mt19937 random(99);
    auto pick = [&](int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(random); };
    const int layers[] = {0, 1, 2, 3, 5, 7, -1, 256 + 2, 300, 64};
    for (int i = 0; i < 120; ++i) {
      WorldObject o = Thing(pick(-40, 660), pick(-20, 400), 8 + pick(0, 30), 8 + pick(0, 30));
      o.layer = layers[pick(0, 9)];
      o.active = pick(0, 5) == 0 ? 0 : 1;
      if (pick(0, 9) == 0) o.quad = 0;
      if (pick(0, 3) == 0) o.moveH = static_cast<float>(pick(-3, 3));
      if (pick(0, 4) == 0) o.collision = 1;
      if (pick(0, 6) == 0) o.shadow = 40;
      if (pick(0, 6) == 0) o.reflection = 30;
      if (pick(0, 8) == 0) o.flire = 2;
      if (pick(0, 5) == 0) o.rotate = 3;
      o.loopH = pick(0, 2) == 0 ? 1 : 0;
      Add(o);
    }
    WorldObject& player = engine.objects[17];
    player = Player(200, 200, 20, 12);
    player.layer = 3;
    engine.world.worldScrollH = c.scrollH;
    engine.world.worldScrollV = c.scrollV;
    engine.world.layerScrollUsed = c.layerScrollUsed;
    engine.config.buildMode = c.buildMode;
    engine.sim.simulationRunning = true;
    engine.sim.levelInMotion = true;
    engine.world.topLayer = c.topLayer;
  }

  // What the frames did: the media calls, the walk's counters, every object's place and state.
  static Outcome Recorded() {
    Outcome out{
        mediaCalls, {}, engine.sim.currentObject, engine.sim.drawObject, engine.sim.playerObject};
    for (const WorldObject& o : engine.objects)
      out.objects.push_back({static_cast<float>(o.x), static_cast<float>(o.y), o.width, o.height,
                             static_cast<float>(o.active), static_cast<float>(o.transparency)});
    return out;
  }

  static Outcome Walk(const WalkCase& c, void (*frame)()) {
    engine.objects.clear();
    mediaCalls.clear();
    SeedRandom(7);
    BuildWorld(c);
    for (int f = 0; f < 6; ++f) {
      if (f == 3) {
        // Between frames the editor may move objects to other layers and add new ones.
        engine.objects[4].layer = 2;
        engine.objects[40].layer = 7;
        WorldObject late = Thing(100, 100);
        late.layer = 1;
        Add(late);
      }
      frame();
    }
    return Recorded();
  }
};

TEST_F(LayerWalkTest, SameCallsAndWorldAsVisitingEveryObjectInEveryPass) {
  const WalkCase cases[] = {
      {"still world", 0, 0, 0, 0, 7},
      {"scroll, one step per pass", -1.5f, 0.5f, 0, 0, 7},
      {"parallax scroll by layer", -0.75f, 0, 1, 0, 7},
      {"editor: drawn, not updated", -1, 0, 0, 1, 7},
      {"passes past 255 take 8-bit layers again", -1, 0, 0, 0, 300},
  };
  for (const WalkCase& c : cases) {
    const Outcome expected = Walk(c, UpdateFrameVisitingAll);
    const Outcome walked = Walk(c, UpdateFrame);
    EXPECT_GT(expected.calls.size(), 100u) << c.name;
    EXPECT_TRUE(walked.calls == expected.calls) << c.name;
    EXPECT_TRUE(walked.objects == expected.objects) << c.name;
    EXPECT_EQ(walked.currentObject, expected.currentObject) << c.name;
    EXPECT_EQ(walked.drawObject, expected.drawObject) << c.name;
    EXPECT_EQ(walked.playerObject, expected.playerObject) << c.name;
  }
}

// Objects that reach each other while the world scrolls: shots hitting enemies (explosions
// and bonuses placed where the enemy is), enemies firing bolts from where they are, followers
// steering toward their targets, a ship that drags the camera and so shifts every other
// object, ships that take turns as the player, a ship that dies, whose game-over banner
// stops the scroll in the middle of a frame, and an intro that ends, starting the scroll in
// the middle of one. Each of them reads or writes the position of an object whose own pass
// may not have come yet.
class BusyWalkTest : public LayerWalkTest {
 protected:
  struct Variant {
    bool twoShips;
    bool introEnding;  // the world stands still until the first frame's intro tick ends it
  };

  static void BuildBusyWorld(const WalkCase& c, Variant v) {
    std::mt19937 random(3);
    auto pick = [&](int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(random); };
    for (int i = 0; i < 160; ++i) {
      WorldObject o = Thing(pick(0, 600), pick(20, 360), 12, 12);
      o.layer = pick(0, 7);
      o.loopH = 1;
      switch (i % 8) {
        case 0:
          o.id = object_id::kPlayerShot;
          o.collision = 1;
          o.moveH = 4;
          break;
        case 1:
          o.id = object_id::kEnemy;
          o.collision = 1;
          o.hp = 1;
          o.moveH = -2;
          o.useWeapon = weapon::kBolt;
          break;
        case 2:
          o.id = object_id::kBolt;
          o.active = 0;
          o.collision = 1;
          o.moveH = -3;
          break;
        case 3:
          o.follow = object_id::kEnemy;
          o.moveH = 1;
          o.moveV = 1;
          break;
        case 4:
          o.id = i < 40    ? object_id::kExplosion
                 : i == 44 ? object_id::kGameOverBanner
                           : object_id::kBonus;
          o.active = 0;
          break;
        default: o.moveV = static_cast<float>(pick(-1, 1)); break;
      }
      Add(o);
    }
    WorldObject ship = Player(300, 200, 20, 12);
    ship.layer = 3;
    ship.hp = 2;
    ship.dynamicScrollH = 8;
    ship.velo = 3;  // an odd shift of the world: a half step rounds the other way after it
    engine.objects[17] = ship;
    if (v.twoShips) {
      ship.layer = 5;
      ship.dynamicScrollH = 0;
      engine.objects[90] = ship;
    }
    engine.world.worldScrollH = c.scrollH;
    engine.world.worldScrollV = c.scrollV;
    engine.world.layerScrollUsed = c.layerScrollUsed;
    engine.world.topLayer = c.topLayer;
    engine.sim.simulationRunning = true;
    engine.sim.levelInMotion = !v.introEnding;
    if (v.introEnding) {
      engine.sim.introTicks = kIntroTicks;
      engine.sim.tickPeriod = 1000;
      engine.sim.tickCountdown = 70;
    }
    engine.sim.enemyFireInterval = 3;
    engine.sim.playerMoveX = 1;
  }

  // Each game starts from the same engine record: what the one before left in it (the
  // fire counter, the ship's death, the scroll stopped) would make another game.
  static Outcome Play(const WalkCase& c, Variant v, void (*frame)(), const EngineState& fresh) {
    engine = fresh;
    mediaCalls.clear();
    SeedRandom(11);
    BuildBusyWorld(c, v);
    for (int f = 0; f < 40; ++f) frame();
    return Recorded();
  }
};

TEST_F(BusyWalkTest, SameCallsAndWorldAsVisitingEveryObjectInEveryPass) {
  const WalkCase cases[] = {
      {"still", 0, 0, 0, 0, 7},
      {"parallax, halves and quarters", -0.25f, 0.5f, 1, 0, 7},
      {"one step per pass", -1.5f, 0, 0, 0, 7},
      {"fractions that need every bit", 0.3f, -0.1f, 1, 0, 7},
  };
  const EngineState fresh = engine;
  bool anyStopped = false;
  for (const WalkCase& c : cases)
    for (Variant v : {Variant{false, false}, Variant{true, false}, Variant{false, true}}) {
      const Outcome expected = Play(c, v, UpdateFrameVisitingAll, fresh);
      const bool stopped = engine.sim.levelInMotion == 0;
      const Outcome walked = Play(c, v, UpdateFrame, fresh);
      EXPECT_TRUE(walked.calls == expected.calls)
          << c.name << " two ships " << v.twoShips << " intro ending " << v.introEnding;
      EXPECT_TRUE(walked.objects == expected.objects)
          << c.name << " two ships " << v.twoShips << " intro ending " << v.introEnding;
      EXPECT_EQ(walked.playerObject, expected.playerObject) << c.name;
      EXPECT_EQ(engine.sim.levelInMotion == 0, stopped) << c.name;
      anyStopped = anyStopped || stopped;
    }
  EXPECT_TRUE(anyStopped) << "no game reached its game-over banner";
}

TEST(LayerBuckets, GroupsByEightBitLayerInTableOrderAndRebuildsOnlyOnChange) {
  std::vector<WorldObject> objects(7);
  const int layers[] = {2, 0, 2, 258, -1, 255, 0};
  for (int i = 0; i < 7; ++i) objects[i].layer = layers[i];
  LayerBuckets buckets;
  buckets.Refresh(objects, 6);
  auto members = [&](int layer) {
    std::span<const int> m = buckets.Members(layer);
    return std::vector<int>(m.begin(), m.end());
  };
  EXPECT_EQ(members(0), (std::vector<int>{1, 6}));
  EXPECT_EQ(members(2), (std::vector<int>{0, 2, 3}));
  EXPECT_EQ(members(258), (std::vector<int>{0, 2, 3}));
  EXPECT_EQ(members(255), (std::vector<int>{4, 5}));  // -1 and 255 are the same 8 bits
  EXPECT_TRUE(members(1).empty());

  buckets.Refresh(objects, 6);
  objects[1].layer = 256;  // same 8 bits: nothing to rebuild
  buckets.Refresh(objects, 6);
  EXPECT_EQ(buckets.builds(), 1);
  objects[1].layer = 1;
  buckets.Refresh(objects, 6);
  EXPECT_EQ(buckets.builds(), 2);
  EXPECT_EQ(members(1), (std::vector<int>{1}));
  buckets.Refresh(objects, 4);  // fewer objects walked
  EXPECT_EQ(buckets.builds(), 3);
  EXPECT_EQ(members(0), (std::vector<int>{}));
  buckets.Refresh(objects, -1);
  EXPECT_TRUE(members(2).empty());
}

}  // namespace
