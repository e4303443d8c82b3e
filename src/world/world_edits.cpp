#include <algorithm>

#include "state/engine_state.h"
#include "state/wrap_arithmetic.h"
#include "world/build_mode.h"
#include "world/object_quads.h"

namespace {

// The last index of the world that the table really holds.
int LastWorldIndex() {
  return std::min(engine.world.lastObject, static_cast<int>(engine.objects.size()) - 1);
}

// A world file may hold coordinates near the integer limits: the shift wraps there as every
// other sum of object fields does.
template <class Move>
void ShiftUnstretched(Move move) {
  for (int i = 0; i <= LastWorldIndex(); ++i) {
    WorldObject& o = engine.objects[i];
    if (o.stretch != 0) continue;
    move(o);
    if (engine.editor.editorShift != 0) engine.editor.editorUnsaved = true;
  }
}

void TakeLayerOfLastObject() {
  if (engine.world.lastObject >= 0 &&
      engine.world.lastObject < static_cast<int>(engine.objects.size()))
    engine.editor.currentLayer = engine.objects[engine.world.lastObject].layer;
}

}  // namespace

void ShiftObjectsX() {
  ShiftUnstretched([](WorldObject& o) {
    o.x = WrapAdd(o.x, engine.editor.editorShift);
    o.fx = static_cast<float>(o.x);
  });
}

void ShiftObjectsY() {
  ShiftUnstretched([](WorldObject& o) {
    o.y = WrapAdd(o.y, engine.editor.editorShift);
    o.fy = static_cast<float>(o.y);
  });
}

void UndoObject() {
  if (engine.world.lastObject > 0) {
    engine.world.lastObject -= 1;
    engine.editor.editorUnsaved = true;
    TakeLayerOfLastObject();
  }
}

void RedoObject() {
  int top = std::min(engine.world.redoTop, static_cast<int>(engine.objects.size()) - 1);
  if (engine.world.lastObject < top) {
    engine.world.lastObject += 1;
    engine.editor.editorUnsaved = true;
    TakeLayerOfLastObject();
  }
}

void RemoveAllObjects() {
  if (engine.world.lastObject >= 0) engine.editor.editorUnsaved = true;
  FreeOwnedQuads(0, engine.world.lastObject);
  engine.world.lastObject = -1;
  engine.world.redoTop = 0;
}
