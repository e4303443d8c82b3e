#pragma once
// The records of the world: tile types (the catalogue), placed objects and the per-type
// templates that spawning behaviours re-create objects from. Their fields are those of the
// table in object_fields.h, in its order, every one starting at zero or empty.
#include <cstdint>
#include <string>

#include "state/object_fields.h"

struct TileType {
#define ORBIX_TYPE_MEMBER(name, object, type, ...) ORBIX_FIELD_MEMBER_##type(name)
  ORBIX_OBJECT_FIELDS(ORBIX_TYPE_MEMBER)
#undef ORBIX_TYPE_MEMBER

  bool operator==(const TileType&) const = default;
};

struct WorldObject {
#define ORBIX_OBJECT_MEMBER(name, object, ...) ORBIX_FIELD_MEMBER_##object(name)
  ORBIX_OBJECT_FIELDS(ORBIX_OBJECT_MEMBER)
#undef ORBIX_OBJECT_MEMBER

  bool operator==(const WorldObject&) const = default;
};

struct TypeTemplate {
#define ORBIX_TEMPLATE_MEMBER(name, object, type, tmpl, ...) ORBIX_FIELD_MEMBER_##tmpl(name)
  ORBIX_OBJECT_FIELDS(ORBIX_TEMPLATE_MEMBER)
#undef ORBIX_TEMPLATE_MEMBER

  bool operator==(const TypeTemplate&) const = default;
};
