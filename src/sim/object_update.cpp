#include "runtime/base/nearest.h"
#include "sim/behaviours.h"
#include "sim/collision.h"
#include "sim/frame_update.h"
#include "sim/player_in_play.h"
#include "sim/object_access.h"
#include "sim/ticker.h"
#include "sim/weapons.h"
#include "state/engine_state.h"
#include "state/world_hold.h"
#include "world/object_ids.h"

namespace {

// Objects that leave the screen are switched off; shots and projectiles each at the edges
// they fly toward.
void DespawnAtEdges(WorldObject& o) {
  if (static_cast<double>(o.x) + o.width < 1.0) o.active = 0;
  switch (o.id) {
    case object_id::kPlayerShot:
      if (o.x > Nearest(engine.config.screenWidth * 0.99)) o.active = 0;
      break;
    case object_id::kBolt:
      if (o.x < 1) o.active = 0;
      break;
    case object_id::kFlak:
      if (o.y < 1 || o.x < 1) o.active = 0;
      break;
    case object_id::kBomb:
    case object_id::kBonus:
      if (o.y > Nearest(engine.config.screenHeight * 0.99) || o.x < 1) o.active = 0;
      break;
    default: break;
  }
}

// The behaviours in their fixed order; each condition reads the field as the handlers
// before it left it.
void RunBehaviours(int a) {
  WorldObject& o = engine.objects[a];
  TurnPatrol(a);
  if (const WorldObject* p = PlayerOrNull(); p != nullptr && p->gravity != 0) ApplyPlayerGravity();
  if (o.fadeStep != 0) FadeObject(a);
  if (o.dynamicScrollH != 0) FollowCamera();
  if (o.playerId != 0) {
    engine.sim.playerObject = a;
    MovePlayer();
    ReadPad();
  }
  if (o.follow != 0) SteerToFollowTarget(a);
  if (o.moveV != 0 || o.moveH != 0) ApplyMove();
  if (o.collision != 0) ResolveCollisions(a);
  if (o.emitter != 0) JitterObject();
  if (o.goBack != 0) ReturnHome();
  if (o.expansionValue != 0) ExpandObject();
  if (o.stretch != 0) StretchToScreen();
  if (o.move != 0) SinkToMiddle();
  if (o.plinki != 0) FlickerTransparency();
  if (o.isEmuMousePointer != 0) FollowEmuPointer();
  if (o.isHwMousePointer != 0) FollowHwPointer();
  if (o.gravity != 0) AddGravity();
  if (o.scrollV != 0 || o.scrollH != 0) ApplyScroll();
  if (o.touchRotate != 0) DecayTouchRotate(a);
  if (o.rotate != 0) SpinObject(a);
}

}  // namespace

void UpdateObject(int a) {
  engine.sim.touchFade = 0;
  if (WorldHeld() || !ObjectInTable(a)) return;
  engine.sim.currentObject = a;  // the handlers without an argument act on currentObject
  WorldObject& o = engine.objects[a];
  WrapLoopH(a);
  AdvanceTicker();
  KeepPlayerInPlay(a);
  if (!InUpdateBand(o)) return;
  UpdateFiring();
  if (o.active <= 0) return;
  DespawnAtEdges(o);  // the rest of the update still runs for an object switched off here
  RunBehaviours(a);
}
