#pragma once
// The records of the world: tile types (the catalogue), placed objects and the per-type
// templates that spawning behaviours re-create objects from. Widths follow the data files:
// i32 -> int, f32 -> float, byte -> int8_t (signed, low 8 bits of the value read).
#include <cstdint>
#include <string>

struct TileType {
  int8_t active = 0;
  int rotate = 0;
  int follow = 0;
  int8_t emitter = 0;
  int transparency = 0;
  int8_t goBack = 0;
  int8_t touchMove = 0;
  int touchTransparency = 0;
  int playerId = 0;
  float expansionValue = 0;
  int collisionEmitter = 0;
  float stretch = 0;
  int move = 0;
  float velo = 0;
  int playerMove = 0;
  int8_t plinki = 0;
  float gravity = 0;
  int8_t collision = 0;
  float scrollH = 0;
  float scrollV = 0;
  int dynamicScrollH = 0;
  int dynamicScrollV = 0;
  int8_t collisionDestroy = 0;
  float launch = 0;
  float globalGravity = 0;
  int followObject = 0;
  float moveH = 0;
  float moveV = 0;
  int isEmuMousePointer = 0;
  int extraPointerFlag = 0;
  int isHwMousePointer = 0;
  int touchRotate = 0;
  int8_t useLayerScroll = 0;
  float globalScrollH = 0;
  float globalScrollV = 0;
  float shadow = 0;
  int8_t transport = 0;
  int8_t reflection = 0;
  int flire = 0;
  int id = 0;
  int hp = 0;
  int useWeapon = 0;
  float shadowOffsetX = 0;
  float shadowOffsetY = 0;
  float shadowZoom = 0;
  int8_t noStopOnCollision = 0;
  std::string postEffect;
  int8_t loopH = 0;

  bool operator==(const TileType&) const = default;
};

struct WorldObject {
  int quad = 0;
  int x = 0;
  int y = 0;
  int type = 0;
  int8_t collision = 0;
  float width = 0;
  float height = 0;
  int rotate = 0;
  int follow = 0;
  int emitter = 0;
  int transparency = 0;
  float fx = 0;
  float fy = 0;
  int goBack = 0;
  int touchMove = 0;
  int touchTransparency = 0;
  int playerId = 0;
  float expansionValue = 0;
  int collisionEmitter = 0;
  float stretch = 0;
  float move = 0;
  float velo = 0;
  float playerMove = 0;
  int plinki = 0;
  int gravity = 0;
  float scrollH = 0;
  float scrollV = 0;
  int dynamicScrollH = 0;
  int8_t collisionDestroy = 0;
  int8_t active = 0;
  int launch = 0;
  float globalGravity = 0;
  int followObject = 0;
  float moveH = 0;
  float moveV = 0;
  int8_t isEmuMousePointer = 0;
  int8_t extraPointerFlag = 0;
  int8_t isHwMousePointer = 0;
  int touchRotate = 0;
  int layer = 0;
  int8_t useLayerScroll = 0;
  float globalScrollH = 0;
  float globalScrollV = 0;
  float shadow = 0;
  int8_t transport = 0;
  int fadeStep = 0;
  int8_t reflection = 0;
  int flire = 0;
  int id = 0;
  float baseWidth = 0;
  float baseHeight = 0;
  float baseX = 0;
  float baseY = 0;
  int hp = 0;
  int useWeapon = 0;
  int shadowOffsetX = 0;
  int shadowOffsetY = 0;
  int shadowZoom = 0;
  int8_t noStopOnCollision = 0;
  std::string postEffect;
  int8_t loopH = 0;

  bool operator==(const WorldObject&) const = default;
};

struct TypeTemplate {
  int transparency = 0;
  float moveH = 0;
  float moveV = 0;
  int hp = 0;
  int id = 0;
  float velo = 0;
  float rotate = 0;
  int fadeStep = 0;
  float expansionValue = 0;
  int8_t collision = 0;
  int8_t active = 0;
  float width = 0;
  float height = 0;

  bool operator==(const TypeTemplate&) const = default;
};
