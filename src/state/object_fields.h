#pragma once
// Every field of the world's records, once. The records (TileType, WorldObject, TypeTemplate),
// the copies between them, the object table's reset, the replay checks, the descriptor reader,
// the default descriptor, the descriptor's facts in the data reference and the Tiled property
// types are all made from this table, so a field added here reaches all of them and a field
// cannot be left out of one.
//
// Columns, one row per field in the order of the placed object's record:
//   obj       width in WorldObject            i32 int, f32 float, byte int8_t (low 8 bits),
//   type      width in TileType                 text std::string, none: the record has no
//   tmpl      width in TypeTemplate             such field; a relaunched object gets back
//                                               every field its type's template holds
//   read      how the descriptor value is read: integer (decimal digits; a float field takes
//             the integer, a byte its low 8 bits), decimal (a float; an integer field takes it
//             rounded, halves to even), line (the whole line), none (no key sets the field)
//   key       the descriptor key ("" when none)
//   pair      the field's place among the default descriptor's pairs (0: not written), and
//   dflt      the value written there
//   copy      what creating an object from its type does: type (every copy takes the type's
//             value), load (only the loaders' full copy does; free placement keeps the
//             record's), zero (every copy sets 0), none (the world file or the caller sets it)
//   reset     what the object table's reset leaves: zero, opaque (255), live (1), layer (the
//             current layer), kept (what the record held)
//   replay    checked: a replay compares the field over every live object; unchecked: not
//   shown     how editors offer the descriptor value: plain (as read), switch (only zero or
//             not zero matters), or the name of a short list of named values (outcome, wrap,
//             and behaviour, weapon and movement, whose names world/value_names.h holds);
//             none for a field without a key
//   range     for designers: the values that make sense ("" without a key), and
//   words     what the field does to the objects of the type
//
// Copies between fields of different widths convert as the records always have: a float into
// an integer rounds to the nearest (halves to even), an integer into a byte keeps its low 8 bits.
#include <cstdint>
#include <string>
#include <type_traits>

#include "runtime/base/nearest.h"

// clang-format off
#define ORBIX_OBJECT_FIELDS(X) \
/*  field              obj   type  tmpl  read     key                          pair  dflt  copy  reset   replay   shown    range, words */ \
  X(quad,              i32,  none, none, none,    "",                             0, "",    none, zero,   checked, none,    "", "") \
  X(x,                 i32,  none, none, none,    "",                             0, "",    none, zero,   checked, none,    "", "") \
  X(y,                 i32,  none, none, none,    "",                             0, "",    none, zero,   checked, none,    "", "") \
  X(type,              i32,  none, none, none,    "",                             0, "",    none, zero,   checked, none,    "", "") \
  X(collision,         byte, byte, byte, integer, "worldFTileCollision",         17, "0",   type, zero,   checked, plain,   \
    "0, 1, 2", "takes part in collisions; see Collision kinds") \
  X(width,             f32,  none, f32,  none,    "",                             0, "",    none, zero,   checked, none,    "", "") \
  X(height,            f32,  none, f32,  none,    "",                             0, "",    none, zero,   checked, none,    "", "") \
  X(rotate,            i32,  i32,  f32,  decimal, "worldFTileRotate",             3, "0",   type, zero,   checked, plain,   \
    "degrees a frame", "turns the object by this much every frame") \
  X(follow,            i32,  i32,  none, integer, "worldFTileFollow",             2, "0",   type, zero,   checked, plain,   \
    "an id", "turns the object's steps toward the live objects of this id (1: the ship)") \
  X(emitter,           i32,  byte, none, integer, "worldFTileEmitter",            4, "0",   type, zero,   checked, plain,   \
    "0, non-zero", "the object shakes at random") \
  X(transparency,      i32,  i32,  i32,  integer, "worldFTileTransparency",       1, "255", type, opaque, checked, plain,   \
    "0 to 255", "opacity the object is drawn with (255 opaque)") \
  X(fx,                f32,  none, none, none,    "",                             0, "",    none, zero,   checked, none,    "", "") \
  X(fy,                f32,  none, none, none,    "",                             0, "",    none, zero,   checked, none,    "", "") \
  X(goBack,            i32,  byte, none, integer, "worldFTileGOBACK",             5, "0",   type, zero,   checked, plain,   \
    "0, non-zero", "the object returns toward its home position") \
  X(touchMove,         i32,  byte, none, integer, "worldFTileTouchMove",          6, "0",   type, zero,   checked, plain,   \
    "0, 1", "the ship shoves the object when it touches it") \
  X(touchTransparency, i32,  i32,  none, integer, "worldFTileTouchTransparency",  7, "0",   type, opaque, checked, plain,   \
    "0 to 255", "opacity the object takes while the ship touches it") \
  X(playerId,          i32,  i32,  none, integer, "worldFTilePlayerID",           8, "0",   type, zero,   checked, plain,   \
    "0, 1", "non-zero: this is the ship, steered by the player and never scrolled") \
  X(expansionValue,    f32,  f32,  f32,  decimal, "worldFTileExpansionValue",     9, "0",   type, zero,   checked, plain,   \
    "pixels", "the object grows or shrinks by 2 pixels a frame toward this width, keeping its centre") \
  X(collisionEmitter,  i32,  i32,  none, integer, "worldFTileCollisionEmitter",  10, "0",   type, zero,   checked, plain,   \
    "-", "kept with the type; no behaviour reads it") \
  X(stretch,           f32,  f32,  none, integer, "worldFStretch",               11, "0",   type, zero,   checked, switch,  \
    "0, 1", "the object covers the whole screen and never scrolls: a background") \
  X(move,              f32,  i32,  none, integer, "worldFTileMove",              12, "0",   type, zero,   checked, plain,   \
    "0, non-zero", "the object sinks until its centre reaches the middle of the screen, then stays") \
  X(velo,              f32,  f32,  f32,  decimal, "worldFTileVELO",              13, "0",   type, zero,   checked, plain,   \
    "pixels a step", "speed factor of every movement of the object") \
  X(playerMove,        f32,  i32,  none, integer, "worldFTilePlayerMOVE",        14, "0",   type, zero,   checked, movement,\
    "0 to 6", "movement mode of the ship or pointer; see Movement modes") \
  X(plinki,            i32,  byte, none, integer, "worldFTilePLINKI",            15, "0",   type, zero,   checked, plain,   \
    "0, 1", "the object's opacity flickers at random every frame and flips on the ticker") \
  X(gravity,           i32,  f32,  none, decimal, "worldFTileGravity",           16, "0",   type, zero,   checked, plain,   \
    "pixels a step", "adds this to the ship's vertical move each update of the object: a pull on the " \
                     "ship") \
  X(scrollH,           f32,  f32,  none, decimal, "worldFTileScrollH",           19, "0",   type, zero,   checked, plain,   \
    "pixels a frame", "the object drifts sideways by this much a frame") \
  X(scrollV,           f32,  f32,  none, none,    "",                             0, "",    type, zero,   checked, none,    "", "") \
  X(dynamicScrollH,    i32,  i32,  none, decimal, "worldFTileDynamicScrollH",    20, "0",   type, zero,   checked, plain,   \
    "0, 2 or more", "on the ship: the world scrolls to keep the ship in a band of the screen") \
  X(dynamicScrollV,    none, i32,  none, none,    "",                             0, "",    none, none,   none,    none,    "", "") \
  X(collisionDestroy,  byte, byte, none, integer, "worldFTileCollisionDestroy",  22, "0",   type, zero,   checked, outcome, \
    "0, 1, 2", "what a contact does to the object: 2 fades it out, any other non-zero makes it vanish") \
  X(active,            byte, byte, byte, none,    "",                             0, "",    type, live,   checked, none,    "", "") \
  X(launch,            i32,  f32,  none, integer, "worldFTileLaunch",            24, "0",   type, zero,   checked, plain,   \
    "-", "kept with the type; no behaviour reads it") \
  X(globalGravity,     f32,  f32,  none, integer, "worldFTileGlobalGravity",     25, "0",   type, zero,   checked, plain,   \
    "0, 1", "pulls the ship down while it touches the object; on a button, the step that " \
            "lets the pointer press it (see Ticker and banners)") \
  X(followObject,      i32,  i32,  none, integer, "worldFTileFollowObject",      26, "0",   type, zero,   checked, plain,   \
    "-", "kept with the type; no behaviour reads it") \
  X(moveH,             f32,  f32,  f32,  decimal, "worldFTileMoveH",             27, "0",   type, zero,   checked, plain,   \
    "-1, 0, 1", "horizontal step direction, times `worldFTileVELO`") \
  X(moveV,             f32,  f32,  f32,  decimal, "worldFTileMoveV",             28, "0",   type, zero,   checked, plain,   \
    "-1, 0, 1", "vertical step direction, times `worldFTileVELO`") \
  X(isEmuMousePointer, byte, i32,  none, integer, "worldFTileIsEMUMousePointer", 29, "0",   type, zero,   checked, switch,  \
    "0, 1", "the object is moved by the mouse as a pointer") \
  X(extraPointerFlag,  byte, i32,  none, none,    "",                             0, "",    type, zero,   checked, none,    "", "") \
  X(isHwMousePointer,  byte, i32,  none, integer, "worldFTileIsHWMousePointer",  30, "0",   type, zero,   checked, switch,  \
    "0, 1", "the object is the mouse pointer: it clicks buttons") \
  X(touchRotate,       i32,  i32,  none, integer, "worldFTileTouchRotate",       31, "0",   type, zero,   checked, plain,   \
    "degrees", "the object turns while the ship touches it") \
  X(layer,             i32,  none, none, none,    "",                             0, "",    none, layer,  checked, none,    "", "") \
  X(useLayerScroll,    byte, byte, none, integer, "useLayerScroll",              32, "0",   type, zero,   checked, switch,  \
    "0, 1", "any object with it turns on layer parallax: layer n scrolls n times the world speed, " \
            "layer 0 not at all") \
  X(globalScrollH,     f32,  f32,  none, decimal, "worldGlobalScrollH",          33, "0",   type, zero,   checked, plain,   \
    "pixels a frame", "non-zero sets the world's horizontal scroll speed (negative: the world moves " \
                      "left)") \
  X(globalScrollV,     f32,  f32,  none, decimal, "worldGlobalScrollV",          34, "0",   type, zero,   checked, plain,   \
    "pixels a frame", "non-zero sets the world's vertical scroll speed") \
  X(shadow,            f32,  f32,  none, integer, "worldFTileShadow",            36, "0",   type, zero,   checked, plain,   \
    "0 to 255", "draws a shadow copy, this much more transparent") \
  X(transport,         byte, byte, none, integer, "worldFTileTransport",         40, "0",   type, zero,   checked, plain,   \
    "0, 2, 4, 6, 8", "carries the ship that touches it; see Touch effects") \
  X(fadeStep,          i32,  none, i32,  none,    "",                             0, "",    zero, zero,   checked, none,    "", "") \
  X(reflection,        byte, byte, none, integer, "worldFTileReflection",        41, "0",   type, zero,   checked, plain,   \
    "0 to 255", "draws a reflection copy, this much more transparent") \
  X(flire,             i32,  i32,  none, integer, "worldFTileFlire",             42, "0",   type, kept,   checked, plain,   \
    "pixels", "flickers: the drawn size shrinks at random by up to this") \
  X(id,                i32,  i32,  none, integer, "worldFTileID",                43, "0",   type, kept,   checked, behaviour,\
    "see Behaviour ids", "the object's role in the game rules") \
  X(baseWidth,         f32,  none, none, none,    "",                             0, "",    none, kept,   checked, none,    "", "") \
  X(baseHeight,        f32,  none, none, none,    "",                             0, "",    none, kept,   checked, none,    "", "") \
  X(baseX,             f32,  none, none, none,    "",                             0, "",    none, kept,   checked, none,    "", "") \
  X(baseY,             f32,  none, none, none,    "",                             0, "",    none, kept,   checked, none,    "", "") \
  X(hp,                i32,  i32,  i32,  integer, "hp",                          44, "0",   type, kept,   checked, plain,   \
    "0 or more", "hit points: the ship's shield, an enemy's damage to the ship, a bonus's healing") \
  X(useWeapon,         i32,  i32,  none, integer, "useWeapon",                   45, "0",   type, kept,   checked, weapon,  \
    "see Weapons", "what the object fires") \
  X(shadowOffsetX,     i32,  f32,  none, integer, "worldFTileShadowOffsetX",     37, "0",   load, kept,   checked, plain,   \
    "design pixels", "x offset of the shadow copy") \
  X(shadowOffsetY,     i32,  f32,  none, integer, "worldFTileShadowOffsetY",     38, "0",   load, kept,   checked, plain,   \
    "design pixels", "y offset of the shadow copy") \
  X(shadowZoom,        i32,  f32,  none, integer, "worldFTileShadowZoom",        39, "0",   load, kept,   checked, plain,   \
    "factor", "non-zero scales the shadow copy") \
  X(noStopOnCollision, byte, byte, none, integer, "worldFTileNoStopOnCollision", 18, "0",   load, kept,   checked, plain,   \
    "-", "kept with the type; no behaviour reads it") \
  X(postEffect,        text, text, none, line,    "postEFFECT",                  46, "",    type, kept,   checked, plain,   \
    "text", "drawing effect: two blend codes `SxD` (for example `5x2`, added light); fewer than 2 " \
            "characters draws normally") \
  X(loopH,             byte, byte, none, integer, "worldFTileLoopH",             35, "0",   load, kept,   checked, wrap,    \
    "-1, 0, 1", "wrap-around: 1 re-enters at the right edge after leaving on the left, -1 the other " \
                "way")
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
