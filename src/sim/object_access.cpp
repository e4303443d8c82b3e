/*
 * Bounds-checked lookups into the object and template tables, and the draw and update tests that
 * compare an object's rectangle with the play area and the screen width.
 */
#include "sim/object_access.h"

#include <algorithm>

#include "runtime/base/nearest.h"
#include "state/engine_state.h"

int LastWalkedObject() {
  const int lastInTable = static_cast<int>(engine.objects.size()) - 1;
  // A negative lastObject or an empty table gives a negative result, so loops up to it run zero
  // times.
  return std::min(engine.world.lastObject, lastInTable);
}

bool ObjectInTable(int object) {
  return object >= 0 && object < static_cast<int>(engine.objects.size());
}

WorldObject* PlayerOrNull() {
  if (!ObjectInTable(engine.sim.playerObject)) return nullptr;
  return &engine.objects[engine.sim.playerObject];
}

const TypeTemplate* TemplateOf(const WorldObject& object) {
  if (object.type < 0 || object.type >= static_cast<int>(engine.typeTemplates.size()))
    return nullptr;
  return &engine.typeTemplates[object.type];
}

namespace {

bool OverlapsTopAndLeft(const WorldObject& o) {
  return static_cast<double>(o.y) + o.height > engine.world.playAreaTop &&
         static_cast<double>(o.x) + o.width > 0.0;
}

}  // namespace

bool InDrawBand(const WorldObject& o) {
  return OverlapsTopAndLeft(o) && o.y <= Nearest(engine.world.playAreaBottom) &&
         o.x <= Nearest(engine.config.screenWidth);
}

bool InUpdateBand(const WorldObject& o) {
  // Strict < here against <= in InDrawBand: with a screen width of 640, an object at x 640 is
  // drawn but not updated.
  return OverlapsTopAndLeft(o) && o.y < Nearest(engine.world.playAreaBottom) &&
         o.x < Nearest(engine.config.screenWidth);
}
