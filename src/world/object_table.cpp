#include "world/object_table.h"

#include <algorithm>
#include <cstdint>

#include "state/engine_state.h"
#include "state/object_limits.h"
#include "world/object_ids.h"

namespace {

// A reset field starts over as the field table's reset column says; a kept one (the fields
// from `flire` on) keeps what the record held, zero in records the resize added.
#define ORBIX_RESET_zero(o, field, layer) o.field = {};
#define ORBIX_RESET_opaque(o, field, layer) o.field = 255;
#define ORBIX_RESET_live(o, field, layer) o.field = 1;
#define ORBIX_RESET_layer(o, field, layer) o.field = layer;
#define ORBIX_RESET_kept(o, field, layer)

void ResetObjectRecord(WorldObject& o, int layer) {
#define ORBIX_RESET_FIELD(field, object, type, tmpl, read, key, pair, value, copy, reset, ...) \
  ORBIX_IF_FIELD_##object(ORBIX_RESET_##reset(o, field, layer))
  ORBIX_OBJECT_FIELDS(ORBIX_RESET_FIELD)
#undef ORBIX_RESET_FIELD
}

// What making an object from its type does to each field, by the copy column: `placed` is
// false for free placement, which leaves the fields marked load as the record held them.
#define ORBIX_COPY_type(o, t, field, placed) o.field = ConvertField<decltype(o.field)>(t.field);
#define ORBIX_COPY_load(o, t, field, placed) \
  if (!placed) o.field = ConvertField<decltype(o.field)>(t.field);
#define ORBIX_COPY_zero(o, t, field, placed) o.field = {};
#define ORBIX_COPY_none(o, t, field, placed)

void CopyType(WorldObject& o, const TileType& t, bool placed) {
#define ORBIX_COPY_FIELD(field, object, type, tmpl, read, key, pair, value, copy, ...) \
  ORBIX_IF_FIELD_##object(ORBIX_COPY_##copy(o, t, field, placed))
  ORBIX_OBJECT_FIELDS(ORBIX_COPY_FIELD)
#undef ORBIX_COPY_FIELD
}

bool IsCatalogueType(int type) {
  return type >= 0 && type < static_cast<int>(engine.tileTypes.size());
}

}  // namespace

void ResetObjectTable() {
  // A hostile "WORLDOBJECTS" must not make the table unallocatable; the limit stays inside
  // the table so free placement can never step past it.
  int64_t records = std::clamp<int64_t>(int64_t{engine.config.worldObjects} + 1, 0,
                                        kMaxObjectRecords);
  engine.objects.resize(static_cast<size_t>(records));
  engine.sim.currentObject = 0;
  engine.world.readType = 0;
  engine.world.lastObject = -1;
  engine.world.objectLimit = std::min<int64_t>(engine.config.worldObjects, records - 1);
  engine.world.redoTop = 0;
  for (WorldObject& o : engine.objects) ResetObjectRecord(o, engine.editor.currentLayer);
}

void CopyPlacedTypeIntoObject(int object, int type) {
  if (!IsObjectIndex(object) || !IsCatalogueType(type)) return;
  CopyType(engine.objects[object], engine.tileTypes[type], true);
}

void CopyTypeIntoObject(int object, int type) {
  if (!IsObjectIndex(object) || !IsCatalogueType(type)) return;
  CopyType(engine.objects[object], engine.tileTypes[type], false);
}

void AnchorObject(int object) {
  if (!IsObjectIndex(object)) return;
  WorldObject& o = engine.objects[object];
  if (o.id != object_id::kHudPanel) return;
  o.x = o.y = 0;
  o.fx = o.fy = 0;
  o.baseX = o.baseY = 0;
  // Still the design width: the status bar scales it when it draws.
  engine.world.hudBarX = static_cast<float>(o.x) + o.width;
}

void CaptureTypeTemplate(int object) {
  if (!IsObjectIndex(object)) return;
  const WorldObject& o = engine.objects[object];
  if (o.type < 0 || o.type >= static_cast<int>(engine.typeTemplates.size())) return;
  TypeTemplate& t = engine.typeTemplates[o.type];
#define ORBIX_CAPTURE_FIELD(field, object, type, tmpl, ...) \
  ORBIX_IF_FIELD_##tmpl(t.field = ConvertField<decltype(t.field)>(o.field);)
  ORBIX_OBJECT_FIELDS(ORBIX_CAPTURE_FIELD)
#undef ORBIX_CAPTURE_FIELD
}
