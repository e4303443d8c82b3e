#pragma once
// Safe ways into the object and template tables, and the two screen rectangles the frame
// update tests objects against. Indices from files and from stale globals never reach past
// the end of a table through these.
#include "state/object_model.h"

// The last index the walks visit: lastObject, but never past the end of the table.
int LastWalkedObject();
bool ObjectInTable(int object);
// The object at playerObject, or nullptr when that index names no object of the table
// (an empty world, or a table smaller than a stale index).
WorldObject* PlayerOrNull();
// The template of an object's type, or nullptr for a type number outside the table.
const TypeTemplate* TemplateOf(const WorldObject& object);

// An object that follows the mouse (either kind of pointer).
inline bool IsPointerObject(const WorldObject& o) {
  return o.isHwMousePointer != 0 || o.isEmuMousePointer != 0;
}

// Drawn when any part lies on screen, the right and bottom edges included.
bool InDrawBand(const WorldObject& object);
// Updated when any part lies on screen; an object exactly on the right or bottom edge is
// drawn but not updated.
bool InUpdateBand(const WorldObject& object);
