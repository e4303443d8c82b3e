#include "sim/collision.h"

#include <algorithm>
#include <cmath>

#include "runtime/base/nearest.h"
#include "sim/collision_index.h"
#include "sim/contact_rules.h"
#include "sim/object_access.h"
#include "sim/scroll_debt.h"
#include "sim/touch_effects.h"
#include "state/engine_state.h"
#include "world/object_ids.h"

namespace {

// A box as the tests compare it: integer corner, float size, all compared in floating point.
struct Box {
  double x, y, w, h;
};

Box BoxOf(const WorldObject& o) { return {double(o.x), double(o.y), o.width, o.height}; }

// Solid for the player: the player's own shots never block it, nor does the pointer. The
// pointer collides so that it can press the on-screen buttons; steering with the mouse
// moves it toward the ship, which it would otherwise shove off the screen.
bool IsSolid(int j) {
  const WorldObject& o = engine.objects[j];
  return j != engine.sim.playerObject && o.active == 1 && o.collision != 0 &&
         o.id != object_id::kPlayerShot && !IsPointerObject(o);
}

// Nothing the pointer meets as it moves happens to the player either.
bool IsObstacleFor(int mover, int j) {
  const WorldObject& o = engine.objects[j];
  if (j == engine.sim.playerObject && IsPointerObject(engine.objects[mover])) return false;
  return j != mover && o.active == 1 && o.collision == 1;
}

// The contact tests below are closed: boxes that only share an edge touch.
bool OverlapsVertically(const Box& m, const Box& j) {
  return j.y <= m.y + m.h && m.y <= Nearest(j.y + j.h);
}

bool OverlapsHorizontally(const Box& m, const Box& j) {
  return j.x <= m.x + m.w && m.x <= Nearest(j.x + j.w);
}

// j's top edge lies within the mover's height, or lower but within `reach`.
bool FromAbove(const Box& m, const Box& j, double reach) {
  return j.y <= m.y + m.h + reach && OverlapsHorizontally(m, j) && m.y <= j.y;
}

// j's bottom edge lies within the mover's height, or higher but within `reach`.
bool FromBelow(const Box& m, const Box& j, double reach) {
  return j.y + j.h >= m.y - reach && OverlapsHorizontally(m, j) && j.y + j.h <= m.y + m.h;
}

bool FromLeft(const Box& m, const Box& j, double step) {
  return j.x <= m.x + m.w + step && m.x <= j.x + j.w && OverlapsVertically(m, j);
}

bool FromRight(const Box& m, const Box& j, double step) {
  return j.x + j.w >= m.x + step && m.x >= j.x && OverlapsVertically(m, j);
}

void TransportBlock(int j, const Box& p, const Box& jb) {
  const int player = engine.sim.playerObject;
  engine.sim.touchedObject = j;
  if (IsSolid(j)) {
    // Contact with the lower right quarter of the player, from its centre.
    const double cx = Nearest(p.x + p.w / 2), cy = Nearest(p.y + p.h / 2);
    const bool contact = jb.x <= cx + p.w / 2 && cx <= jb.x + jb.w && jb.y <= cy + p.h / 2 &&
                         cy <= Nearest(jb.y + jb.h);
    if (contact) {
      ReactToContact(player, j);
      RecordTransport(j);
      if (engine.objects[j].touchMove != 0) PushTouchedH(j);
      ApplyTouchTransparency(j);
    } else {
      engine.sim.touchFade = 0;
    }
    if (engine.objects[j].touchRotate != 0) SpinTouched(engine.objects[j].touchRotate);
    if (engine.objects[j].collisionDestroy != 0) DestroyOnContact(j);
  }
  // The player standing on or in j: j's top edge within its height.
  if (FromAbove(p, jb, 0)) {
    ReactToContact(player, j);
    RecordTransport(j);
    ApplyTouchEffects(j, +1, TouchPush::Horizontal, false);
  }
}

void PlayerBlock(int j, const Box& p, const Box& jb) {
  const int player = engine.sim.playerObject;
  WorldObject& po = engine.objects[player];
  const double sx = static_cast<double>(po.velo) * engine.sim.playerMoveX;
  if (FromLeft(p, jb, sx)) {
    engine.sim.playerFreeH = 0;
    po.x = Nearest(engine.objects[j].x - static_cast<double>(po.width) - 1.0);
    engine.sim.touchedObject = j;
    ReactToContact(player, j);
    ApplyTouchEffects(j, +1, TouchPush::Horizontal, false);
  }
  if (FromRight(p, jb, sx)) {
    engine.sim.playerFreeH = 0;
    engine.sim.touchedObject = j;
    ReactToContact(player, j);
    const WorldObject& o = engine.objects[j];
    po.x = Nearest(o.x + static_cast<double>(o.width) + 1.0);
    ApplyTouchEffects(j, -1, TouchPush::Horizontal, false);
  }
  if (engine.sim.playerMoveY > 0 && FromAbove(p, jb, po.velo)) {
    engine.sim.playerFreeV = 0;
    ReactToContact(player, j);
    po.y = Nearest(engine.objects[j].y - static_cast<double>(po.height) - 1.0);
    engine.sim.touchedObject = j;
    ApplyTouchEffects(j, +1, TouchPush::Vertical, false);
  }
  if (engine.sim.playerMoveY < 0 && FromBelow(p, jb, po.velo)) {
    engine.sim.playerFreeV = 0;  // only the step is blocked; the player is not snapped
    engine.sim.touchedObject = j;
    ReactToContact(player, j);
    ApplyTouchEffects(j, +1, TouchPush::Vertical, false);
  }
}

struct MoverSteps {
  int h, v;
};

void ObstacleBlock(int a, int j, const Box& ab, MoverSteps steps, const Box& jb) {
  const double velo = engine.objects[a].velo;
  const double sa = velo * steps.h;
  auto contact = [&](int& pushFactor, int sign, TouchPush push) {
    pushFactor = 0;
    engine.sim.touchedObject = j;
    ReactToContact(a, j);
    ApplyTouchEffects(j, sign, push, true);
  };
  if (steps.h > 0 && FromLeft(ab, jb, sa))
    contact(engine.sim.pushFactorH, -1, TouchPush::Horizontal);
  if (steps.h < 0 && FromRight(ab, jb, sa))
    contact(engine.sim.pushFactorH, +1, TouchPush::Horizontal);
  if (steps.v > 0 && FromAbove(ab, jb, velo))
    contact(engine.sim.pushFactorV, +1, TouchPush::Vertical);
  if (steps.v < 0 && FromBelow(ab, jb, velo))
    contact(engine.sim.pushFactorV, -1, TouchPush::Vertical);
}

// The extent of a box reached by a step of up to rx and ry, whichever way the size points.
struct Extent {
  double loX, hiX, loY, hiY;
};

Extent Reach(const Box& b, double rx, double ry) {
  return {std::min(b.x, b.x + b.w) - rx, std::max(b.x, b.x + b.w) + rx,
          std::min(b.y, b.y + b.h) - ry, std::max(b.y, b.y + b.h) + ry};
}

// Every block's test needs j's box within these extents: the player's box with its
// projected steps, and the mover's.
CandidateSearch SearchFor(const Box& p, const WorldObject& player, const Box& ab,
                          const WorldObject& mover, MoverSteps steps, bool moverIsPlayer) {
  const double playerVelo = std::abs(static_cast<double>(player.velo));
  const double playerStep = playerVelo * std::abs(static_cast<double>(engine.sim.playerMoveX));
  const Extent pe = Reach(p, playerStep, playerVelo);
  const double moverVelo = std::abs(static_cast<double>(mover.velo));
  const Extent ae = Reach(ab, moverVelo * std::abs(static_cast<double>(steps.h)), moverVelo);
  return {pe.loX, pe.hiX, pe.loY, pe.hiY, !moverIsPlayer, ae.loX, ae.hiX, ae.loY, ae.hiY};
}

}  // namespace

void ResolveCollisions(int a) {
  const WorldObject* player = PlayerOrNull();
  if (player == nullptr || player->collision != 1 || !ObjectInTable(a)) return;
  // The player's and the mover's boxes are taken once: snaps and pushes during the pass
  // change the fields, not the boxes the later tests use.
  const Box p = BoxOf(*player);
  engine.sim.playerFreeH = engine.sim.playerFreeV = 1;
  const WorldObject& mover = engine.objects[a];
  const Box ab = BoxOf(mover);
  const MoverSteps steps{Nearest(mover.moveH), Nearest(static_cast<double>(mover.moveV) +
                                                       mover.globalGravity + mover.gravity)};
  engine.sim.pushFactorH = engine.sim.pushFactorV = 1;
  const bool moverIsPlayer = a == engine.sim.playerObject;
  // j's position as the scroll so far has left it: settled (SettleObject) before this.
  auto visit = [&](int j) {
    const WorldObject& o = engine.objects[j];
    // Most objects take part in no block: rejected before their box is read. A transport
    // object that is switched off (destroyed, or not yet come) carries nothing.
    const bool liveTransport = o.transport != 0 && o.active >= 1;
    if (!liveTransport && (o.active != 1 || o.collision == 0)) return;
    const Box jb = BoxOf(o);
    if (liveTransport) TransportBlock(j, p, jb);
    if (IsSolid(j)) PlayerBlock(j, p, jb);
    if (!moverIsPlayer && IsObstacleFor(a, j)) ObstacleBlock(a, j, ab, steps, jb);
  };
  const int last = LastWalkedObject();
  if (StartCandidatePass(a, last, SearchFor(p, *player, ab, mover, steps, moverIsPlayer))) {
    for (int j; (j = NextCandidate()) >= 0;) {
      SettleObject(j);  // before its fields are taken, or the scroll owed would look like a push
      const FilingFields before = FilingFieldsOf(engine.objects[j]);
      visit(j);
      // Pushed, or switched off.
      if (!(FilingFieldsOf(engine.objects[j]) == before)) NoteObjectChanged(j);
    }
  } else {
    for (int j = 0; j <= last; ++j) {
      SettleObject(j);
      visit(j);
    }
  }
}
