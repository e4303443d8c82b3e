#include "runtime/base/nearest.h"
#include "runtime/base/services.h"
#include "sim/behaviours.h"
#include "sim/media_calls.h"
#include "sim/objects_by_id.h"
#include "sim/object_access.h"
#include "sim/scroll_debt.h"
#include "state/wrap_arithmetic.h"
#include "state/engine_state.h"
#include "world/object_ids.h"

namespace {

WorldObject& Current() { return engine.objects[engine.sim.currentObject]; }

// Turns a step so that it points toward the target, leaving a zero step alone.
void TurnStepToward(float& step, int target, int position) {
  if (target < position && step > 0) step = -step;
  if (target > position && step < 0) step = -step;
}

// One axis of the way home; the second test undoes the first once home is overshot, so the
// object rests short of home by less than one step.
int StepTowardHome(int position, int home, int step) {
  if (position < home) position = WrapAdd(position, step);
  if (position > home) position = WrapSub(position, step);
  return position;
}

}  // namespace

void TurnPatrol(int object) {
  WorldObject& o = engine.objects[object];
  if (o.active == 0 || o.id != object_id::kEnemy) return;
  if (engine.sim.tickCountdown == 10) o.velo = -o.velo;
  if (engine.sim.tickCountdown == 800 && o.velo < 0) o.velo = -o.velo;
}

void FadeObject(int object) {
  WorldObject& o = engine.objects[object];
  if (o.active != 1) return;
  if (o.transparency > 1) {
    o.transparency = WrapSub(o.transparency, o.fadeStep);
  } else {
    o.active = 0;
    o.transparency = 255;  // ready for reuse from its pool
  }
}

void SteerToFollowTarget(int object) {
  WorldObject& a = engine.objects[object];
  auto steer = [&a](int j) {
    const WorldObject& target = engine.objects[j];
    if (target.id != a.follow || target.active == 0 || a.active == 0) return;
    SettleObject(j);
    TurnStepToward(a.moveH, target.x, a.x);
    TurnStepToward(a.moveV, target.y, a.y);
  };
  if (const std::vector<int>* targets = ObjectsWithId(a.follow)) {
    for (int j : *targets) steer(j);
    return;
  }
  const int last = LastWalkedObject();
  for (int j = 0; j <= last; ++j) steer(j);
}

void ApplyMove() {
  WorldObject& o = Current();
  o.x = Nearest(o.x + static_cast<double>(o.moveH) * o.velo);
  o.y = Nearest(o.y + static_cast<double>(o.moveV) * o.velo);
}

// A random diagonal shake: x and y move by independent amounts in the same direction.
void JitterObject() {
  WorldObject& o = Current();
  const int sign = RandomUpTo(1) == 1 ? -1 : 1;
  o.x = WrapAdd(o.x, WrapMul(RandomUpTo(o.emitter), sign));
  o.y = WrapAdd(o.y, WrapMul(RandomUpTo(o.emitter), sign));
}

void ReturnHome() {
  WorldObject& o = Current();
  o.x = StepTowardHome(o.x, Nearest(o.fx), o.goBack);
  o.y = StepTowardHome(o.y, Nearest(o.fy), o.goBack);
}

// Grows or shrinks by two pixels per update toward expansionValue, keeping the centre.
void ExpandObject() {
  WorldObject& o = Current();
  const float target = o.expansionValue;
  if (target > o.width) {
    o.width += 2.0f;
    o.x = WrapSub(o.x, 1);
  }
  if (target > o.height) {
    o.height += 2.0f;
    o.y = WrapSub(o.y, 1);
  }
  if (target < o.width) {
    o.width -= 2.0f;
    o.x = WrapAdd(o.x, 1);
  }
  if (target < o.height) {
    o.height -= 2.0f;
    o.y = WrapAdd(o.y, 1);
  }
}

void StretchToScreen() {
  WorldObject& o = Current();
  o.x = 0;
  o.y = 0;
  o.width = static_cast<float>(engine.screen.screenPixelWidth);
  o.height = static_cast<float>(engine.screen.screenPixelHeight);
}

// Sinks until the centre reaches the middle of the screen, then stops for good.
void SinkToMiddle() {
  WorldObject& o = Current();
  if (o.y + o.height / 2.0 < engine.screen.screenPixelHeight / 2.0) {
    o.y = Nearest(o.y + static_cast<double>(o.move));
  } else {
    o.move = 0;
  }
}

void FlickerTransparency() { Current().transparency = RandomUpTo(255); }

// A spin given by a touch runs down by one degree per frame.
void DecayTouchRotate(int object) {
  WorldObject& o = engine.objects[object];
  if (o.rotate > 0) o.rotate -= 1;
  if (o.rotate < 0) o.rotate += 1;
}

void SpinObject(int object) {
  const WorldObject& o = engine.objects[object];
  simMedia.turnQuad(o.quad, o.rotate, 1);
}
