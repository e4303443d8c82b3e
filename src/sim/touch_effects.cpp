/*
 * Applies one contact's effects to the touched object in a fixed order: push, fade, spin,
 * transport direction, then destruction. Several effects leave their result in the engine's sim
 * values instead of the object.
 */
#include "sim/touch_effects.h"

#include "runtime/base/nearest.h"
#include "sim/object_access.h"
#include "state/wrap_arithmetic.h"
#include "state/engine_state.h"
#include "world/touch_codes.h"

namespace {

// A touch-move object is pushed along by the blocked player's request times its speed.
int Pushed(int position, int request, int factor) {
  const WorldObject* p = PlayerOrNull();
  const double velo = p != nullptr ? p->velo : 0.0;
  // Without a player velo is 0, so the position only rounds. With position 10, request 1, velo 2.4
  // and factor 1, Nearest(12.4) gives 12.
  return Nearest(position + static_cast<double>(request) * velo * factor);
}

}  // namespace

void RecordTransport(int object) {
  // Any other code leaves the last recorded direction in place.
  switch (engine.objects[object].transport) {
    case touch_effect::kCarryDown:
      engine.sim.transportDirH = 0;
      engine.sim.transportDirV = 1;
      break;
    case touch_effect::kCarryLeft:
      engine.sim.transportDirH = -1;
      engine.sim.transportDirV = 0;
      break;
    case touch_effect::kCarryRight:
      engine.sim.transportDirH = 1;
      engine.sim.transportDirV = 0;
      break;
    case touch_effect::kCarryUp:
      engine.sim.transportDirH = 0;
      engine.sim.transportDirV = -1;
      break;
    default: break;
  }
}

// The limits are tested before the addition, so a large spin overshoots them once.
void SpinTouched(int spin) {
  // The spin goes to touchedObject, not to the object passed to ApplyTouchEffects, and does
  // nothing when that index lies outside the table.
  if (!ObjectInTable(engine.sim.touchedObject)) return;
  int& rotate = engine.objects[engine.sim.touchedObject].rotate;
  if (spin > 0 && rotate < 10) rotate = WrapAdd(rotate, spin);
  if (spin < 0 && rotate > -9) rotate = WrapAdd(rotate, spin);
}

void DestroyOnContact(int object) {
  WorldObject& k = engine.objects[object];
  // Only fully active objects react. The fade code starts a fade instead of switching the object
  // off.
  if (k.active != 1) return;
  if (k.collisionDestroy == touch_effect::kFadeOnContact) {
    k.fadeStep = 1;
  } else if (k.collisionDestroy != 0) {
    k.active = 0;
  }
}

void PushTouchedH(int object) {
  // The push happens only when the player is blocked on this axis and asked to move along it.
  if (engine.sim.playerFreeH != 0 || engine.sim.playerMoveX == 0) return;
  WorldObject& k = engine.objects[object];
  k.x = Pushed(k.x, engine.sim.playerMoveX, engine.sim.pushFactorH);
}

void PushTouchedV(int object) {
  if (engine.sim.playerFreeV != 0 || engine.sim.playerMoveY == 0) return;
  WorldObject& k = engine.objects[object];
  k.y = Pushed(k.y, engine.sim.playerMoveY, engine.sim.pushFactorV);
}

void ApplyTouchTransparency(int object) {
  engine.sim.touchFade = engine.objects[object].touchTransparency;
}

void ApplyTouchEffects(int object, int sign, TouchPush push, bool recordsTransport) {
  const WorldObject& k = engine.objects[object];
  if (k.touchMove != 0) {
    if (push == TouchPush::Horizontal) PushTouchedH(object);
    else PushTouchedV(object);
  }
  if (k.touchTransparency != 0) ApplyTouchTransparency(object);
  else engine.sim.touchFade = 0;
  if (k.touchRotate != 0) SpinTouched(WrapMul(sign, k.touchRotate));
  if (recordsTransport && k.transport != 0) RecordTransport(object);
  // Destruction comes last, after the other effects have read the object's fields.
  if (k.collisionDestroy != 0) DestroyOnContact(object);
}
