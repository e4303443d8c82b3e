#pragma once
// The bounds of the world tables that every reader and operation checks before it writes.
#include <cstdint>

#include "state/engine_state.h"

inline constexpr int kMaxLayer = 64;
// Type numbers above this have no template entry (typeTemplates holds 0..513).
inline constexpr int kMaxTemplatedType = 513;
// The most tile types a list gives: the palette has places for no more. A list of millions
// of names would otherwise read (or create) a descriptor for each.
inline constexpr int kMostTileTypes = 1026;
// Upper bound for the object table however large "WORLDOBJECTS" is (about 1M records).
inline constexpr int64_t kMaxObjectRecords = int64_t{1} << 20;

inline bool IsObjectIndex(int object) {
  return object >= 0 && object < static_cast<int>(engine.objects.size());
}

// A type that an object can be made of: in the catalogue and with a template entry.
inline bool IsWorldType(int type) {
  return type >= 0 && type <= kMaxTemplatedType &&
         type < static_cast<int>(engine.tileTypes.size()) &&
         type < static_cast<int>(engine.typeTemplates.size());
}

// A type the editor can use as its brush: in the catalogue, with a palette quad entry and a
// brush size.
inline bool IsBrushType(int type) {
  return type >= 0 && type < static_cast<int>(engine.tileTypes.size()) &&
         type < static_cast<int>(engine.typeQuad.size()) &&
         type < static_cast<int>(engine.typeWidth.size()) &&
         type < static_cast<int>(engine.typeHeight.size());
}

inline bool IsWorldLayer(int layer) { return layer >= 0 && layer <= kMaxLayer; }
