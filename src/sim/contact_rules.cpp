#include "sim/contact_rules.h"

#include <cstdint>

#include "runtime/base/services.h"
#include "runtime/input/actions.h"
#include "sim/collision_index.h"
#include "sim/media_calls.h"
#include "sim/object_access.h"
#include "sim/objects_by_id.h"
#include "sim/scroll_debt.h"
#include "sim/weapons.h"
#include "state/engine_state.h"
#include "state/level_numbers.h"
#include "state/wrap_arithmetic.h"
#include "world/object_ids.h"
#include "world/object_table.h"

namespace {

bool IsEnemyProjectile(int id) {
  return id == object_id::kBolt || id == object_id::kFlak || id == object_id::kBomb;
}

// A shot enemy may leave a bonus: each dormant bonus in turn gets a one-in-eleven chance.
bool DropBonus(int k, const WorldObject& enemy) {
  WorldObject& bonus = engine.objects[k];
  if (bonus.id != object_id::kBonus || bonus.active != 0) return false;
  if (RandomUpTo(10) != 1) return false;
  SettleObject(k);
  bonus.active = 1;
  bonus.x = enemy.x;
  bonus.y = enemy.y;
  NoteObjectChanged(k);
  return true;
}

void MaybeDropBonus(const WorldObject& enemy) {
  if (const std::vector<int>* bonuses = ObjectsWithId(object_id::kBonus)) {
    for (int k : *bonuses)
      if (DropBonus(k, enemy)) return;
    return;
  }
  const int last = LastWalkedObject();
  for (int k = 0; k <= last; ++k)
    if (DropBonus(k, enemy)) return;
}

void ShotHits(int shot, int touched) {
  WorldObject& b = engine.objects[touched];
  if (touched != engine.sim.playerObject) {
    engine.objects[shot].active = 0;  // the shot is used up
    if (b.id == object_id::kEnemy) {
      b.fadeStep = 5;
      b.collision = 0;
      b.expansionValue = 1.0f;
      b.moveV = 2.0f;
      PlayEffectClip(kEnemyHitClip);
      MaybeDropBonus(b);
    } else if (b.id == object_id::kAsteroid) {
      b.fadeStep = 5;
      b.collision = 0;
      b.moveV = 0;
      b.moveH = -b.moveH;
      b.expansionValue = 1.0f;
      PlayEffectClip(kEnemyHitClip);
    } else if (IsEnemyProjectile(b.id)) {
      b.active = 0;  // shots shoot enemy projectiles down
    }
  }
  StartExplosion(b.x, b.y);
}

// Damage and pickups for the player; a bonus never raises hp above the type's template.
// Nor does it bring a lost ship back: the wreck still collides while it sinks, and once its
// hp is below 1 the return to the title counts on it staying there.
void PlayerTouches(int touched) {
  WorldObject* p = PlayerOrNull();
  if (p == nullptr) return;
  WorldObject& b = engine.objects[touched];
  if (b.id == object_id::kEnemy || IsEnemyProjectile(b.id)) {
    b.active = 0;
    p->hp = WrapSub(p->hp, b.hp);
  } else if (b.id == object_id::kBonus) {
    b.active = 0;
    const TypeTemplate* t = TemplateOf(*p);
    if (p->hp >= 1 && t != nullptr && int64_t{p->hp} + b.hp <= t->hp) p->hp += b.hp;
  }
  if (p->hp < 1) engine.sim.playerDead = true;
}

void RescaleAllObjects() {
  const int last = LastWalkedObject();
  for (int k = 0; k <= last; ++k) {
    SettleObject(k);
    ScaleObject(k);
  }
  NoteWorldChanged();
}

// The user scale steps by 0.1 within its limits; the pause slows the change while held.
void StepUserScale(float& scale, float step) {
  PauseMillis(10);
  const bool withinLimit = step < 0 ? engine.sim.userScaleMin < scale
                                    : engine.sim.userScaleMax > scale;
  if (!withinLimit) return;
  scale += step;
  RescaleAllObjects();
}

// The left button is also the fire button, so a button held down while the ship, a shot or
// an enemy touches it would change the level or end the game at random: a button is pressed
// only by the pointer, while the left mouse button is held. The inert buttons never act.
void PressButton(int id, int touched) {
  if (!IsPointerObject(engine.objects[touched]) || !ActionPointerHeld(GameAction::kClick)) return;
  switch (id) {
    case object_id::kTitleButton: engine.flow.currentLevel = level_number::kTitle; break;
    case object_id::kShrinkHeightButton: StepUserScale(engine.sim.userScaleV, -0.1f); break;
    case object_id::kGrowHeightButton: StepUserScale(engine.sim.userScaleV, 0.1f); break;
    case object_id::kGrowWidthButton: StepUserScale(engine.sim.userScaleH, 0.1f); break;
    case object_id::kShrinkWidthButton: StepUserScale(engine.sim.userScaleH, -0.1f); break;
    case object_id::kScaleResetButton:
      engine.sim.userScaleH = 0;
      engine.sim.userScaleV = 0;
      RescaleAllObjects();
      break;
    case object_id::kWarpButton: engine.flow.currentLevel = level_number::kWarp; break;
    case object_id::kQuitButton:
      engine.flow.currentLevel = level_number::kQuit;
      engine.flow.quitRequested = true;
      break;
    default: break;
  }
}

}  // namespace

bool IsButton(int id) { return IsButtonId(id); }

void ReactToContact(int mover, int touched) {
  if (mover == touched || !ObjectInTable(mover) || !ObjectInTable(touched)) return;
  const int id = engine.objects[mover].id;
  if (id == object_id::kPlayerShot) {
    ShotHits(mover, touched);
  } else if (id == object_id::kPlayerShip) {
    PlayerTouches(touched);
  } else if (IsButton(id)) {
    PressButton(id, touched);
  }
}
