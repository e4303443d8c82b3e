#include <algorithm>
#include <climits>
#include <cmath>
#include <cstdint>
#include <vector>

#include "runtime/base/nearest.h"
#include "sim/behaviours.h"
#include "sim/collision_index.h"
#include "sim/object_access.h"
#include "state/engine_state.h"
#include "world/object_ids.h"

namespace {

bool FixedOnScreen(const WorldObject& o) {
  return o.id == object_id::kPinnedPictureA || o.id == object_id::kPinnedPictureB ||
         o.id == object_id::kHudPanel || o.id == object_id::kGameOverBanner;
}

// Moves every object but the player and stretched backgrounds: the camera "moves" by moving
// the world.
void ShiftOthers(float dx, float dy) {
  const int last = LastWalkedObject();
  for (int k = 0; k <= last; ++k) {
    if (k == engine.sim.playerObject) continue;
    WorldObject& o = engine.objects[k];
    if (o.stretch != 0) continue;
    if (dx != 0) o.x = Nearest(o.x + static_cast<double>(dx));
    if (dy != 0) o.y = Nearest(o.y + static_cast<double>(dy));
  }
  NoteWorldChanged();
}

// Each object's layer, or kFixed for an object the world scroll never moves.
constexpr int kFixed = INT_MIN;
struct ScrollPlan {
  std::vector<int> layers;
};

// Records to fetch ahead of the sweep: a page of memory holds about fifteen records, and the
// processor's own fetching ahead starts afresh at every page.
constexpr int kScrollAhead = 8;

// Shifts objects [from, to) by one pass's scroll. The sweep runs over the whole table once a
// layer pass, so on a large world it waits for memory more than it computes.
void ScrollSpan(const int* scrollLayers, int from, int to, double h, double v, int mode) {
  WorldObject* objects = engine.objects.data();
  const int count = static_cast<int>(engine.objects.size());
  const bool moveX = h != 0, moveY = v != 0;
  for (int k = from; k < to; ++k) {
    if (k + kScrollAhead < count) __builtin_prefetch(&objects[k + kScrollAhead].x, 1);
    const int layer = scrollLayers[k];
    if (layer == kFixed) continue;
    const double dx = mode == 1 ? h * layer : h, dy = mode == 1 ? v * layer : v;
    WorldObject& o = objects[k];
    if (moveX) o.x = Nearest(o.x + dx);
    if (moveY) o.y = Nearest(o.y + dy);
  }
}

}  // namespace

void PlanWorldScroll() {
  const int last = LastWalkedObject();
  std::vector<int>& scrollLayers = engine.caches.Get<ScrollPlan>().layers;
  scrollLayers.resize(last < 0 ? 0 : static_cast<size_t>(last) + 1);
  for (int k = 0; k <= last; ++k) {
    const WorldObject& o = engine.objects[k];
    scrollLayers[k] = o.stretch != 0 || FixedOnScreen(o) ? kFixed : o.layer;
  }
}

void ApplyWorldScrollRun(int from, int to) {
  const std::vector<int>& scrollLayers = engine.caches.Get<ScrollPlan>().layers;
  to = std::min(to, static_cast<int>(scrollLayers.size()));
  from = std::max(from, 0);
  const double h = engine.world.worldScrollH, v = engine.world.worldScrollV;
  const int mode = engine.world.layerScrollUsed;
  if (mode != 0 && mode != 1) return;
  if (h == 0 && v == 0) return;
  // The player moves with the camera, never with the world.
  const int player = engine.sim.playerObject;
  if (player >= from && player < to) {
    ScrollSpan(scrollLayers.data(), from, player, h, v, mode);
    ScrollSpan(scrollLayers.data(), player + 1, to, h, v, mode);
  } else {
    ScrollSpan(scrollLayers.data(), from, to, h, v, mode);
  }
}

void ApplyWorldScroll(int object) {
  if (!ObjectInTable(object)) return;
  WorldObject& o = engine.objects[object];
  if (o.stretch != 0 || object == engine.sim.playerObject || FixedOnScreen(o)) return;
  if (engine.world.layerScrollUsed == 1) {
    o.x = Nearest(o.x + static_cast<double>(engine.world.worldScrollH) * o.layer);
    o.y = Nearest(o.y + static_cast<double>(engine.world.worldScrollV) * o.layer);
  } else if (engine.world.layerScrollUsed == 0) {
    o.x = Nearest(o.x + static_cast<double>(engine.world.worldScrollH));
    o.y = Nearest(o.y + static_cast<double>(engine.world.worldScrollV));
  }
}

void WrapLoopH(int object) {
  WorldObject& o = engine.objects[object];
  if (o.loopH == 1) {
    if (static_cast<double>(o.x) + o.width < 1.0) o.x = Nearest(engine.config.screenWidth);
  } else if (o.loopH == -1) {
    if (o.x > Nearest(engine.config.screenWidth)) o.x = Nearest(-static_cast<double>(o.width));
  }
}

// Keeps the player inside a band of the screen by shifting the world. The band's limits are
// quotients of the player's dynamicScrollH, so a player without one has no band and nothing
// moves, whichever object started the handler.
void FollowCamera() {
  WorldObject* p = PlayerOrNull();
  if (p == nullptr || p->dynamicScrollH == 0) return;
  const int64_t d = p->dynamicScrollH;
  const float v = p->velo;
  if (p->x < 2 * (engine.screen.screenPixelWidth / d)) {
    p->x = Nearest(p->x + static_cast<double>(v));
    ShiftOthers(v, 0);
  }
  if (p->x > Nearest(engine.config.screenWidth / 2)) {
    p->x = Nearest(p->x - static_cast<double>(v));
    ShiftOthers(-v, 0);
  }
  if (p->y < engine.screen.screenPixelHeight / d) {
    p->y = Nearest(p->y + static_cast<double>(v));
    ShiftOthers(0, v);
  }
  if (static_cast<double>(p->y) + p->height > engine.config.screenHeight / 2) {
    p->y = Nearest(p->y - static_cast<double>(v));
    ShiftOthers(0, -v);
  }
}
