#include <cmath>
#include <cstdint>
#include <vector>

#include "runtime/base/nearest.h"
#include "sim/behaviours.h"
#include "sim/collision_index.h"
#include "sim/object_access.h"
#include "sim/scroll_debt.h"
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
    SettleObject(k);
    if (k == engine.sim.playerObject) continue;
    WorldObject& o = engine.objects[k];
    if (o.stretch != 0) continue;
    if (dx != 0) o.x = Nearest(o.x + static_cast<double>(dx));
    if (dy != 0) o.y = Nearest(o.y + static_cast<double>(dy));
  }
  NoteWorldChanged();
}

}  // namespace

bool WorldScrollMoves(const WorldObject& o) { return o.stretch == 0 && !FixedOnScreen(o); }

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
