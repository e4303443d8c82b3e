#include "sim/player_in_play.h"

#include "runtime/base/nearest.h"
#include "sim/collision_index.h"
#include "sim/object_access.h"
#include "sim/weapons.h"
#include "state/engine_state.h"

namespace {

// The scenery pushes the ship left as the world scrolls; once its right edge is below 1 it
// is where objects are switched off (the same edge as theirs, so that a ship of fractional
// width, as every screen but the design size gives, is never merely switched off with its
// hit points intact). The explosion starts at the edge where the ship was crushed, inside
// the screen, and the shield shows empty from this frame on.
bool LoseShovedPastLeftEdge(int a, WorldObject& o) {
  if (static_cast<double>(o.x) + o.width >= 1.0) return false;
  engine.sim.playerObject = a;  // the countdown to the title and the banner look at it
  o.active = 0;
  o.hp = 0;
  engine.sim.playerDead = true;
  StartExplosion(0, o.y);
  return true;
}

// Snapping to an obstacle's side may put the ship beyond another edge, where nothing would
// ever move it again: it goes back to just inside that edge, and the blocking of its next
// updates settles it against the obstacle.
bool BringBackInside(WorldObject& o) {
  const int x = o.x, y = o.y;
  if (o.x >= Nearest(engine.config.screenWidth))
    o.x = Nearest(static_cast<double>(engine.config.screenWidth) - o.width);
  if (static_cast<double>(o.y) + o.height <= engine.world.playAreaTop)
    o.y = Nearest(engine.world.playAreaTop);
  if (o.y >= Nearest(engine.world.playAreaBottom))
    o.y = Nearest(static_cast<double>(engine.world.playAreaBottom) - o.height);
  return o.x != x || o.y != y;
}

}  // namespace

void KeepPlayerInPlay(int object) {
  if (!ObjectInTable(object)) return;
  WorldObject& o = engine.objects[object];
  if (o.playerId == 0 || o.active <= 0 || o.hp < 1) return;
  if (LoseShovedPastLeftEdge(object, o) || BringBackInside(o)) NoteObjectChanged(object);
}
