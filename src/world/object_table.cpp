#include "world/object_table.h"

#include <algorithm>
#include <cstdint>
#include <utility>

#include "runtime/base/nearest.h"
#include "state/engine_state.h"
#include "state/object_limits.h"
#include "world/object_ids.h"

namespace {

// Every field before `flire` starts over; the fields from `flire` to `loopH` keep what the
// record held (zero in records the resize added), as the reset has always done.
void ResetHeadFields(WorldObject& o, int layer) {
  WorldObject fresh;
  fresh.flire = o.flire;
  fresh.id = o.id;
  fresh.baseWidth = o.baseWidth;
  fresh.baseHeight = o.baseHeight;
  fresh.baseX = o.baseX;
  fresh.baseY = o.baseY;
  fresh.hp = o.hp;
  fresh.useWeapon = o.useWeapon;
  fresh.shadowOffsetX = o.shadowOffsetX;
  fresh.shadowOffsetY = o.shadowOffsetY;
  fresh.shadowZoom = o.shadowZoom;
  fresh.noStopOnCollision = o.noStopOnCollision;
  fresh.postEffect = std::move(o.postEffect);
  fresh.loopH = o.loopH;
  fresh.transparency = 255;
  fresh.touchTransparency = 255;
  fresh.active = 1;
  fresh.layer = layer;
  o = std::move(fresh);
}

bool IsCatalogueType(int type) {
  return type >= 0 && type < static_cast<int>(engine.tileTypes.size());
}

}  // namespace

void ResetObjectTable() {
  // A hostile "WORLDOBJECTS" must not make the table unallocatable; the limit stays inside
  // the table so free placement can never step past it.
  int64_t records = std::clamp<int64_t>(int64_t{engine.worldObjects} + 1, 0, kMaxObjectRecords);
  engine.objects.resize(static_cast<size_t>(records));
  engine.currentObject = 0;
  engine.readType = 0;
  engine.lastObject = -1;
  engine.objectLimit = std::min<int64_t>(engine.worldObjects, records - 1);
  engine.redoTop = 0;
  for (WorldObject& o : engine.objects) ResetHeadFields(o, engine.currentLayer);
}

void CopyPlacedTypeIntoObject(int object, int type) {
  if (!IsObjectIndex(object) || !IsCatalogueType(type)) return;
  const TileType& t = engine.tileTypes[type];
  WorldObject& o = engine.objects[object];
  o.collision = t.collision;
  o.rotate = t.rotate;
  o.follow = t.follow;
  o.emitter = t.emitter;
  o.transparency = t.transparency;
  o.goBack = t.goBack;
  o.touchMove = t.touchMove;
  o.touchTransparency = t.touchTransparency;
  o.playerId = t.playerId;
  o.expansionValue = t.expansionValue;
  o.collisionEmitter = t.collisionEmitter;
  o.stretch = t.stretch;
  o.move = static_cast<float>(t.move);
  o.velo = t.velo;
  o.playerMove = static_cast<float>(t.playerMove);
  o.plinki = t.plinki;
  o.gravity = Nearest(t.gravity);
  o.scrollH = t.scrollH;
  o.scrollV = t.scrollV;
  o.dynamicScrollH = t.dynamicScrollH;
  o.collisionDestroy = t.collisionDestroy;
  o.active = t.active;
  o.launch = Nearest(t.launch);
  o.globalGravity = t.globalGravity;
  o.followObject = t.followObject;
  o.moveH = t.moveH;
  o.moveV = t.moveV;
  o.isEmuMousePointer = static_cast<int8_t>(t.isEmuMousePointer);
  o.extraPointerFlag = static_cast<int8_t>(t.extraPointerFlag);
  o.isHwMousePointer = static_cast<int8_t>(t.isHwMousePointer);
  o.touchRotate = t.touchRotate;
  o.useLayerScroll = t.useLayerScroll;
  o.globalScrollH = t.globalScrollH;
  o.globalScrollV = t.globalScrollV;
  o.shadow = t.shadow;
  o.transport = t.transport;
  o.fadeStep = 0;
  o.reflection = t.reflection;
  o.flire = t.flire;
  o.id = t.id;
  o.hp = t.hp;
  o.useWeapon = t.useWeapon;
  o.postEffect = t.postEffect;
}

void CopyTypeIntoObject(int object, int type) {
  if (!IsObjectIndex(object) || !IsCatalogueType(type)) return;
  CopyPlacedTypeIntoObject(object, type);
  const TileType& t = engine.tileTypes[type];
  WorldObject& o = engine.objects[object];
  o.shadowOffsetX = Nearest(t.shadowOffsetX);
  o.shadowOffsetY = Nearest(t.shadowOffsetY);
  o.shadowZoom = Nearest(t.shadowZoom);
  o.noStopOnCollision = t.noStopOnCollision;
  o.loopH = t.loopH;
}

void AnchorObject(int object) {
  if (!IsObjectIndex(object)) return;
  WorldObject& o = engine.objects[object];
  if (o.id != object_id::kHudPanel) return;
  o.x = o.y = 0;
  o.fx = o.fy = 0;
  o.baseX = o.baseY = 0;
  // Still the design width: the status bar scales it when it draws.
  engine.hudBarX = static_cast<float>(o.x) + o.width;
}

void CaptureTypeTemplate(int object) {
  if (!IsObjectIndex(object)) return;
  const WorldObject& o = engine.objects[object];
  if (o.type < 0 || o.type >= static_cast<int>(engine.typeTemplates.size())) return;
  TypeTemplate& t = engine.typeTemplates[o.type];
  t.transparency = o.transparency;
  t.moveH = o.moveH;
  t.moveV = o.moveV;
  t.hp = o.hp;
  t.id = o.id;
  t.velo = o.velo;
  t.rotate = static_cast<float>(o.rotate);
  t.fadeStep = o.fadeStep;
  t.expansionValue = o.expansionValue;
  t.collision = o.collision;
  t.active = o.active;
  t.width = o.width;
  t.height = o.height;
}
