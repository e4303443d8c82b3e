#include "sim/contact_rules.h"

#include <cstdint>

#include "runtime/base/services.h"
#include "runtime/input/pointer.h"
#include "sim/media_calls.h"
#include "sim/object_access.h"
#include "sim/weapons.h"
#include "state/engine_state.h"
#include "state/wrap_arithmetic.h"
#include "world/object_table.h"

namespace {

bool IsEnemyProjectile(int id) { return id == 20 || id == 21 || id == 22; }

// A shot enemy may leave a bonus: each dormant bonus in turn gets a one-in-eleven chance.
void MaybeDropBonus(const WorldObject& enemy) {
  const int last = LastWalkedObject();
  for (int k = 0; k <= last; ++k) {
    WorldObject& bonus = engine.objects[k];
    if (bonus.id != 41 || bonus.active != 0) continue;
    if (RandomUpTo(10) != 1) continue;
    bonus.active = 1;
    bonus.x = enemy.x;
    bonus.y = enemy.y;
    return;
  }
}

void ShotHits(int shot, int touched) {
  WorldObject& b = engine.objects[touched];
  if (touched != engine.playerObject) {
    engine.objects[shot].active = 0;  // the shot is used up
    if (b.id == 9) {
      b.fadeStep = 5;
      b.collision = 0;
      b.expansionValue = 1.0f;
      b.moveV = 2.0f;
      PlayEffectClip(kEnemyHitClip);
      MaybeDropBonus(b);
    } else if (b.id == 23) {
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
  if (b.id == 9 || IsEnemyProjectile(b.id)) {
    b.active = 0;
    p->hp = WrapSub(p->hp, b.hp);
  } else if (b.id == 41) {
    b.active = 0;
    const TypeTemplate* t = TemplateOf(*p);
    if (p->hp >= 1 && t != nullptr && int64_t{p->hp} + b.hp <= t->hp) p->hp += b.hp;
  }
  if (p->hp < 1) engine.playerDead = 1;
}

void RescaleAllObjects() {
  const int last = LastWalkedObject();
  for (int k = 0; k <= last; ++k) ScaleObject(k);
}

// The user scale steps by 0.1 within its limits; the pause slows the change while held.
void StepUserScale(float& scale, float step) {
  PauseMillis(10);
  const bool withinLimit = step < 0 ? engine.userScaleMin < scale : engine.userScaleMax > scale;
  if (!withinLimit) return;
  scale += step;
  RescaleAllObjects();
}

// Buttons act while the left mouse button is held; ids 3 and 25 are buttons without action.
void PressButton(int id) {
  if (!PointerButtonHeld(1)) return;
  switch (id) {
    case 31: engine.currentLevel = 0; break;
    case 27: StepUserScale(engine.userScaleV, -0.1f); break;
    case 28: StepUserScale(engine.userScaleV, 0.1f); break;
    case 29: StepUserScale(engine.userScaleH, 0.1f); break;
    case 30: StepUserScale(engine.userScaleH, -0.1f); break;
    case 32:
      engine.userScaleH = 0;
      engine.userScaleV = 0;
      RescaleAllObjects();
      break;
    case 26: engine.currentLevel = -1; break;
    case 4:
      engine.currentLevel = -1000;
      engine.quitRequested = 1;
      break;
    default: break;
  }
}

bool IsButton(int id) {
  return id == 31 || (id >= 26 && id <= 30) || id == 32 || id == 4;
}

}  // namespace

void ReactToContact(int mover, int touched) {
  if (mover == touched || !ObjectInTable(mover) || !ObjectInTable(touched)) return;
  const int id = engine.objects[mover].id;
  if (id == 5) {
    ShotHits(mover, touched);
  } else if (id == 1) {
    PlayerTouches(touched);
  } else if (IsButton(id)) {
    PressButton(id);
  }
}
