#pragma once
// Every field of the world's records, once. The records (TileType, WorldObject, TypeTemplate),
// the copies between them, the object table's reset, the replay checks, the descriptor reader
// and the default descriptor are all made from this table, so a field added here reaches all
// of them and a field cannot be left out of one.
//
// Columns, one row per field in the order of the placed object's record:
//   object    width in WorldObject            i32 int, f32 float, byte int8_t (low 8 bits),
//   type      width in TileType                 text std::string, none: the record has no
//   template  width in TypeTemplate             such field
//   read      how the descriptor value is read: integer (decimal digits; a float field takes
//             the integer, a byte its low 8 bits), decimal (a float; an integer field takes it
//             rounded, halves to even), line (the whole line), none (no key sets the field)
//   key       the descriptor key ("" when none)
//   pair      the field's place among the default descriptor's pairs (0: not written), and
//   default   the value written there
//   copy      what creating an object from its type does: type (every copy takes the type's
//             value), load (only the loaders' full copy does; free placement keeps the
//             record's), zero (every copy sets 0), none (the world file or the caller sets it)
//   reset     what the object table's reset leaves: zero, opaque (255), live (1), layer (the
//             current layer), kept (what the record held)
//   replay    checked: a replay compares the field over every live object; unchecked: not
//
// Copies between fields of different widths convert as the records always have: a float into
// an integer rounds to the nearest (halves to even), an integer into a byte keeps its low 8 bits.
#include <cstdint>
#include <string>
#include <type_traits>

#include "runtime/base/nearest.h"

// clang-format off
#define ORBIX_OBJECT_FIELDS(X) \
/*  field              object type  template read     key                          pair  default copy  reset   replay */ \
  X(quad,              i32,   none, none,    none,    "",                             0, "",     none, zero,   checked) \
  X(x,                 i32,   none, none,    none,    "",                             0, "",     none, zero,   checked) \
  X(y,                 i32,   none, none,    none,    "",                             0, "",     none, zero,   checked) \
  X(type,              i32,   none, none,    none,    "",                             0, "",     none, zero,   checked) \
  X(collision,         byte,  byte, byte,    integer, "worldFTileCollision",         17, "0",    type, zero,   checked) \
  X(width,             f32,   none, f32,     none,    "",                             0, "",     none, zero,   checked) \
  X(height,            f32,   none, f32,     none,    "",                             0, "",     none, zero,   checked) \
  X(rotate,            i32,   i32,  f32,     decimal, "worldFTileRotate",             3, "0",    type, zero,   checked) \
  X(follow,            i32,   i32,  none,    integer, "worldFTileFollow",             2, "0",    type, zero,   checked) \
  X(emitter,           i32,   byte, none,    integer, "worldFTileEmitter",            4, "0",    type, zero,   checked) \
  X(transparency,      i32,   i32,  i32,     integer, "worldFTileTransparency",       1, "255",  type, opaque, checked) \
  X(fx,                f32,   none, none,    none,    "",                             0, "",     none, zero,   checked) \
  X(fy,                f32,   none, none,    none,    "",                             0, "",     none, zero,   checked) \
  X(goBack,            i32,   byte, none,    integer, "worldFTileGOBACK",             5, "0",    type, zero,   checked) \
  X(touchMove,         i32,   byte, none,    integer, "worldFTileTouchMove",          6, "0",    type, zero,   checked) \
  X(touchTransparency, i32,   i32,  none,    integer, "worldFTileTouchTransparency",  7, "0",    type, opaque, checked) \
  X(playerId,          i32,   i32,  none,    integer, "worldFTilePlayerID",           8, "0",    type, zero,   checked) \
  X(expansionValue,    f32,   f32,  f32,     decimal, "worldFTileExpansionValue",     9, "0",    type, zero,   checked) \
  X(collisionEmitter,  i32,   i32,  none,    integer, "worldFTileCollisionEmitter",  10, "0",    type, zero,   checked) \
  X(stretch,           f32,   f32,  none,    integer, "worldFStretch",               11, "0",    type, zero,   checked) \
  X(move,              f32,   i32,  none,    integer, "worldFTileMove",              12, "0",    type, zero,   checked) \
  X(velo,              f32,   f32,  f32,     decimal, "worldFTileVELO",              13, "0",    type, zero,   checked) \
  X(playerMove,        f32,   i32,  none,    integer, "worldFTilePlayerMOVE",        14, "0",    type, zero,   checked) \
  X(plinki,            i32,   byte, none,    integer, "worldFTilePLINKI",            15, "0",    type, zero,   checked) \
  X(gravity,           i32,   f32,  none,    decimal, "worldFTileGravity",           16, "0",    type, zero,   checked) \
  X(scrollH,           f32,   f32,  none,    decimal, "worldFTileScrollH",           19, "0",    type, zero,   checked) \
  X(scrollV,           f32,   f32,  none,    none,    "",                             0, "",     type, zero,   checked) \
  X(dynamicScrollH,    i32,   i32,  none,    decimal, "worldFTileDynamicScrollH",    20, "0",    type, zero,   checked) \
  X(dynamicScrollV,    none,  i32,  none,    none,    "",                             0, "",     none, none,   none)    \
  X(collisionDestroy,  byte,  byte, none,    integer, "worldFTileCollisionDestroy",  22, "0",    type, zero,   checked) \
  X(active,            byte,  byte, byte,    none,    "",                             0, "",     type, live,   checked) \
  X(launch,            i32,   f32,  none,    integer, "worldFTileLaunch",            24, "0",    type, zero,   checked) \
  X(globalGravity,     f32,   f32,  none,    integer, "worldFTileGlobalGravity",     25, "0",    type, zero,   checked) \
  X(followObject,      i32,   i32,  none,    integer, "worldFTileFollowObject",      26, "0",    type, zero,   checked) \
  X(moveH,             f32,   f32,  f32,     decimal, "worldFTileMoveH",             27, "0",    type, zero,   checked) \
  X(moveV,             f32,   f32,  f32,     decimal, "worldFTileMoveV",             28, "0",    type, zero,   checked) \
  X(isEmuMousePointer, byte,  i32,  none,    integer, "worldFTileIsEMUMousePointer", 29, "0",    type, zero,   checked) \
  X(extraPointerFlag,  byte,  i32,  none,    none,    "",                             0, "",     type, zero,   checked) \
  X(isHwMousePointer,  byte,  i32,  none,    integer, "worldFTileIsHWMousePointer",  30, "0",    type, zero,   checked) \
  X(touchRotate,       i32,   i32,  none,    integer, "worldFTileTouchRotate",       31, "0",    type, zero,   checked) \
  X(layer,             i32,   none, none,    none,    "",                             0, "",     none, layer,  checked) \
  X(useLayerScroll,    byte,  byte, none,    integer, "useLayerScroll",              32, "0",    type, zero,   checked) \
  X(globalScrollH,     f32,   f32,  none,    decimal, "worldGlobalScrollH",          33, "0",    type, zero,   checked) \
  X(globalScrollV,     f32,   f32,  none,    decimal, "worldGlobalScrollV",          34, "0",    type, zero,   checked) \
  X(shadow,            f32,   f32,  none,    integer, "worldFTileShadow",            36, "0",    type, zero,   checked) \
  X(transport,         byte,  byte, none,    integer, "worldFTileTransport",         40, "0",    type, zero,   checked) \
  X(fadeStep,          i32,   none, i32,     none,    "",                             0, "",     zero, zero,   checked) \
  X(reflection,        byte,  byte, none,    integer, "worldFTileReflection",        41, "0",    type, zero,   checked) \
  X(flire,             i32,   i32,  none,    integer, "worldFTileFlire",             42, "0",    type, kept,   checked) \
  X(id,                i32,   i32,  i32,     integer, "worldFTileID",                43, "0",    type, kept,   checked) \
  X(baseWidth,         f32,   none, none,    none,    "",                             0, "",     none, kept,   checked) \
  X(baseHeight,        f32,   none, none,    none,    "",                             0, "",     none, kept,   checked) \
  X(baseX,             f32,   none, none,    none,    "",                             0, "",     none, kept,   checked) \
  X(baseY,             f32,   none, none,    none,    "",                             0, "",     none, kept,   checked) \
  X(hp,                i32,   i32,  i32,     integer, "hp",                          44, "0",    type, kept,   checked) \
  X(useWeapon,         i32,   i32,  none,    integer, "useWeapon",                   45, "0",    type, kept,   checked) \
  X(shadowOffsetX,     i32,   f32,  none,    integer, "worldFTileShadowOffsetX",     37, "0",    load, kept,   checked) \
  X(shadowOffsetY,     i32,   f32,  none,    integer, "worldFTileShadowOffsetY",     38, "0",    load, kept,   checked) \
  X(shadowZoom,        i32,   f32,  none,    integer, "worldFTileShadowZoom",        39, "0",    load, kept,   checked) \
  X(noStopOnCollision, byte,  byte, none,    integer, "worldFTileNoStopOnCollision", 18, "0",    load, kept,   checked) \
  X(postEffect,        text,  text, none,    line,    "postEFFECT",                  46, "",     type, kept,   checked) \
  X(loopH,             byte,  byte, none,    integer, "worldFTileLoopH",             35, "0",    load, kept,   checked)
// clang-format on

// A record's member of a field, by the width column (nothing for none).
#define ORBIX_FIELD_MEMBER_i32(name) int name = 0;
#define ORBIX_FIELD_MEMBER_f32(name) float name = 0;
#define ORBIX_FIELD_MEMBER_byte(name) int8_t name = 0;
#define ORBIX_FIELD_MEMBER_text(name) std::string name;
#define ORBIX_FIELD_MEMBER_none(name)

// Its arguments when a record has the field, nothing when its width column says none.
#define ORBIX_IF_FIELD_i32(...) __VA_ARGS__
#define ORBIX_IF_FIELD_f32(...) __VA_ARGS__
#define ORBIX_IF_FIELD_byte(...) __VA_ARGS__
#define ORBIX_IF_FIELD_text(...) __VA_ARGS__
#define ORBIX_IF_FIELD_none(...)

// One field's value taken into a field of another width, converted as the table says.
template <typename To, typename From>
To ConvertField(const From& value) {
  if constexpr (std::is_same_v<To, From>) {
    return value;
  } else if constexpr (std::is_integral_v<To> && std::is_floating_point_v<From>) {
    return static_cast<To>(Nearest(value));
  } else {
    static_assert(std::is_arithmetic_v<To> && std::is_arithmetic_v<From>,
                  "text fields copy only into text fields");
    return static_cast<To>(value);
  }
}
