/*
 * Draws the editor's status block on the back buffer while build mode is 1: one text row per
 * engine value, each placed at its designed y and scaled through the panel font's metrics, plus a
 * dot at the pointer. Helpers read object fields behind index checks, find the topmost live object
 * under the pointer and count live enemies. rowMetrics is set at the start of each draw, before
 * any Row call reads it. BuildStatusWidthInPass measures the block's widest rows in the same font.
 */
#include <algorithm>
#include <array>

#include "present/overlay_colours.h"
#include "present/overlays.h"
#include "present/panel_metrics.h"
#include "runtime/base/nearest.h"
#include "runtime/base/text.h"
#include "runtime/draw/drawing2d.h"
#include "state/engine_state.h"
#include "state/object_limits.h"
#include "world/object_ids.h"

namespace {

// Reads a field of an object, or 0 when the index names no object.
template <class Field>
int FieldOf(int i, Field field) {
  // Only the index range is checked, not whether the object is live, so any slot's stored field is
  // returned.
  return IsObjectIndex(i) ? static_cast<int>(engine.objects[i].*field) : 0;
}

bool IsLive(int i) {
  // A slot past lastObject counts as not live whatever its active flag says; inside the range,
  // active must be 1 or more.
  return IsObjectIndex(i) && i <= engine.world.lastObject && engine.objects[i].active >= 1;
}

// The topmost live object under the pointer: the highest layer, and of equal layers the one
// drawn last.
int ObjectUnderPointer() {
  int found = -1;
  for (int i = 0; i <= engine.world.lastObject && IsObjectIndex(i); ++i) {
    const WorldObject& o = engine.objects[i];
    if (!IsLive(i)) continue;
    // Half-open bounds: an object at x 10 with width 5 covers mouse x 10 to 14, but not 15.
    bool inside = engine.input.mouseX >= o.x && engine.input.mouseX < o.x + o.width &&
                  engine.input.mouseY >= o.y && engine.input.mouseY < o.y + o.height;
    // Using >= lets a later object on the same layer replace an earlier one, matching draw order;
    // found stays -1 when nothing is under the pointer.
    if (inside && (found < 0 || o.layer >= engine.objects[found].layer)) found = i;
  }
  return found;
}

int LiveEnemies() {
  static constexpr std::array<int, 6> kEnemyIds = {object_id::kEnemy,    object_id::kAsteroid,
                                                   object_id::kGunshipA, object_id::kGunshipB,
                                                   object_id::kGunshipC, object_id::kTurret};
  int count = 0;
  for (int i = 0; i <= engine.world.lastObject && IsObjectIndex(i); ++i) {
    if (!IsLive(i)) continue;
    // Each comparison adds 1 when the object's id equals a listed enemy id, so a non-enemy adds
    // nothing.
    for (int id : kEnemyIds) count += engine.objects[i].id == id;
  }
  return count;
}

// The block's rows, designed 16 pixels apart, grow with the readable font.
PanelMetrics rowMetrics;

// Reads rowMetrics as DrawBuildStatus last set it, so Row is only correct after that assignment in
// the same draw.
void Row(int y, const std::string& text, int colour, int background) {
  DrawTextAt(0, ScaledDesignRow(y, rowMetrics), text, colour, background);
}

}  // namespace

int BuildStatusWidthInPass() {
  // Selecting the panel font first makes TextWidth measure in the font the rows are drawn in.
  SelectPanelFont();
  // Its widest rows, with numbers as long as they grow.
  int widest = 0;
  // Zeros stand in for values at their longest, such as a six-digit coordinate with its minus
  // sign.
  for (const char* row : {"Z.O.R.A. ENGINE STATUS: 0", "TILE#00000 00000 MAX",
                          "PlayerZoraX#-000000", "ObjectZoraX#-000000", "FollowObject 00000"})
    widest = std::max(widest, TextWidth(row));
  return widest;
}

void DrawBuildStatus() {
  // A failed BeginDrawing returns without EndDrawing; once a pass has begun, it is ended even when
  // build mode is off.
  if (!BeginDrawing(BackBufferDrawTarget())) return;
  if (engine.config.buildMode != 1) {
    EndDrawing();
    return;
  }
  // Stored before any Row call; the font it selects stays in force for every row drawn below.
  rowMetrics = SelectPanelFont();
  const int yellow = OverlayYellow(), orange = OverlayOrange(), grey = OverlayGrey(),
            black = OverlayBlack();
  const int selected = engine.editor.selectedType;
  Row(96,
      "TILE#" + IntToText(engine.world.lastObject) + " " + IntToText(engine.world.objectLimit) +
          " MAX",
      yellow, black);
  Row(112, "MAX REDO:" + IntToText(engine.world.redoTop), yellow, grey);
  Row(128, "SOURCE ID:" + IntToText(selected), yellow, grey);
  if (engine.world.lastObject >= 0)
    Row(144, "Last BUILD:" + IntToText(FieldOf(engine.world.lastObject, &WorldObject::type)),
        yellow, grey);
  Row(160, "Layer#" + IntToText(engine.editor.currentLayer), yellow, grey);
  int under = ObjectUnderPointer();
  Row(174, "ZoraID#" + IntToText(under >= 0 ? engine.objects[under].id : 0), yellow, grey);
  Row(190, "PlayerZoraX#" + IntToText(FieldOf(engine.sim.playerObject, &WorldObject::x)), yellow,
      grey);
  Row(206, "ObjectZoraX#" + IntToText(FieldOf(0, &WorldObject::x)), yellow, grey);
  Row(224, "TileGlobalID" + IntToText(FieldOf(selected, &WorldObject::id)), yellow, black);
  Row(240, "ENEMIES " + IntToText(LiveEnemies()), yellow, grey);
  // Rows are placed by their designed y, not by call order, so this header still lands above the
  // TILE row at 96.
  Row(80, "Z.O.R.A. ENGINE STATUS: " + IntToText(engine.sim.simulationRunning), yellow, grey);
  Row(256, "LEVEL  " + IntToText(engine.flow.currentLevel), orange, black);
  // The dot is drawn at the raw mouse coordinates, unscaled, which is the same point
  // ObjectUnderPointer tests.
  DrawTextAt(engine.input.mouseX, engine.input.mouseY, ".", OverlayWhite(), black);
  Row(272, "useWeapon " + IntToText(FieldOf(selected, &WorldObject::useWeapon)), orange, black);
  Row(288, "FollowObject " + IntToText(FieldOf(selected, &WorldObject::follow)), orange, black);
  Row(304, "MaxLayer " + IntToText(engine.world.topLayer), orange, black);
  Row(320, "userScaleH " + IntToText(Nearest(engine.sim.userScaleH)), orange, black);
  Row(336, "GameLEVEL: " + IntToText(engine.flow.currentLevel), orange, OverlayDarkBlue());
  EndDrawing();
}
