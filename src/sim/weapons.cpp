#include "sim/weapons.h"

#include "runtime/base/nearest.h"
#include "runtime/input/actions.h"
#include "sim/collision_index.h"
#include "sim/media_calls.h"
#include "sim/object_access.h"
#include "sim/objects_by_id.h"
#include "sim/scroll_debt.h"
#include "state/engine_state.h"
#include "world/object_ids.h"

namespace {

// The first dormant object of the weapon's id, or -1 when its pool is used up.
int FirstDormant(int id) {
  if (const std::vector<int>* pool = ObjectsWithId(id)) {
    for (int k : *pool)
      if (engine.objects[k].active == 0) return k;
    return -1;
  }
  const int last = LastWalkedObject();
  for (int k = 0; k <= last; ++k) {
    const WorldObject& o = engine.objects[k];
    if (o.id == id && o.active == 0) return k;
  }
  return -1;
}

int FirstWithId(int id) {
  if (const std::vector<int>* all = ObjectsWithId(id)) return all->empty() ? -1 : all->front();
  const int last = LastWalkedObject();
  for (int k = 0; k <= last; ++k)
    if (engine.objects[k].id == id) return k;
  return -1;
}

bool ShooterLive() {
  return ObjectInTable(engine.sim.shooterObject) &&
         engine.objects[engine.sim.shooterObject].active > 0;
}

// Can weapon w spawn now? Weapons outside the table never do.
bool WeaponReady(int weapon, const WorldObject* player) {
  switch (weapon) {
    case weapon::kPlayerShot: return player != nullptr;
    case weapon::kDebris:
    case weapon::kRelaunchedEnemy:
    case weapon::kBolt:
    case weapon::kFlak:
    case weapon::kBomb: return ShooterLive();
    case weapon::kGameOverBanner: return player != nullptr && player->hp < 1;
    default: return false;
  }
}

void PlaceSpawned(int weapon, int object, const WorldObject* player) {
  SettleObject(object);
  SettleObject(engine.sim.shooterObject);
  WorldObject& k = engine.objects[object];
  k.active = 1;
  if (weapon == weapon::kPlayerShot) {
    const WorldObject& p = *player;
    k.x = Nearest(p.x + p.width / 2.0);
    k.y = Nearest(p.y + static_cast<double>(p.height) - k.height / 2.0);
    k.fx = static_cast<float>(k.x);
    k.fy = static_cast<float>(k.y);
    PlayEffectClip(kShotClip);
    return;
  }
  if (weapon == weapon::kGameOverBanner) {
    k.x = Nearest(engine.config.screenWidth / 4);
    k.y = Nearest(engine.config.screenHeight / 4);
    engine.sim.levelInMotion = false;
    return;
  }
  const WorldObject& s = engine.objects[engine.sim.shooterObject];
  if (weapon == weapon::kBolt) {
    k.x = s.x;
    k.y = Nearest(s.y + s.height / 2.0 - k.height / 2.0);
  } else if (weapon == weapon::kFlak || weapon == weapon::kBomb) {
    // The shooter's half height along x and half width along y: centre lines when square.
    k.x = Nearest(s.x + s.height / 2.0);
    k.y = Nearest(s.y + s.width / 2.0);
  } else {
    k.x = Nearest(s.x - static_cast<double>(k.height));
    k.y = Nearest(s.y + s.width / 2.0);
    if (weapon == weapon::kRelaunchedEnemy) ResetFromTemplate(object);
  }
}

bool FullyOnScreen(const WorldObject& c) {
  return 0 < c.x && c.x < Nearest(engine.config.screenWidth) && 0 < c.y &&
         c.y < Nearest(engine.config.screenHeight);
}

bool FiresAtEnemyTurns(int id) {
  return id == object_id::kEnemy || id == object_id::kGunshipA || id == object_id::kGunshipB ||
         id == object_id::kGunshipC;
}

// At the first fire turn after the player's death the game-over banner shows and the old
// player stops taking input, sinks, shrinks and fades away.
void ShowGameOver() {
  FireWeapon(weapon::kGameOverBanner);
  if (WorldObject* p = PlayerOrNull()) {
    p->playerId = 0;
    p->fadeStep = 1;
    p->moveV = 1.0f;
    p->expansionValue = 1.0f;
  }
}

void EnemyFireTurn() {
  if (engine.sim.enemyFireCounter < engine.sim.enemyFireInterval) {
    ++engine.sim.enemyFireCounter;
    return;
  }
  const WorldObject& c = engine.objects[engine.sim.currentObject];
  if (FullyOnScreen(c) && FiresAtEnemyTurns(c.id)) FireWeapon(c.useWeapon);
  if (engine.sim.playerDead == 1) ShowGameOver();
  engine.sim.enemyFireCounter = 0;
}

bool PlayerActive() {
  const WorldObject* p = PlayerOrNull();
  return p != nullptr && p->active != 0;
}

// Fire requests: one shot per press of a fire button of the pointer, per pad trigger and
// per release of a fire key; with autofire, the held fire of the game keys alone.
void PlayerFire() {
  if (ActionPointerHeld(GameAction::kFire) && !ControlsInForce().autofire) {
    if (engine.sim.mouseFireLatch == 0) {
      engine.sim.mouseFireLatch = true;
      if (PlayerActive()) FireWeapon(weapon::kPlayerShot);
    }
  } else {
    engine.sim.mouseFireLatch = false;
  }
  if (engine.sim.padFireState == 1) {
    engine.sim.padFireState = -1;
    if (PlayerActive()) FireWeapon(weapon::kPlayerShot);
  }
  if (engine.sim.keyFireState == 1) {
    engine.sim.keyFireState = -1;
    if (PlayerActive()) FireWeapon(weapon::kPlayerShot);
  }
}

}  // namespace

void UpdateFiring() {
  if (engine.sound.musicModuleLoaded == 0 && engine.loadLevelSound) engine.loadLevelSound();
  EnemyFireTurn();
  PlayerFire();
}

void FireWeapon(int weapon) {
  engine.sim.shooterObject = engine.sim.currentObject;
  const WorldObject* player = PlayerOrNull();
  if (!WeaponReady(weapon, player)) return;
  const int k = FirstDormant(weapon);
  if (k < 0) return;
  PlaceSpawned(weapon, k, player);
  NoteObjectChanged(k);
}

void ResetFromTemplate(int object) {
  WorldObject& k = engine.objects[object];
  const TypeTemplate* t = TemplateOf(k);
  if (t == nullptr) return;
#define ORBIX_RESTORE_FIELD(field, object, type, tmpl, ...) \
  ORBIX_IF_FIELD_##tmpl(k.field = ConvertField<decltype(k.field)>(t->field);)
  ORBIX_OBJECT_FIELDS(ORBIX_RESTORE_FIELD)
#undef ORBIX_RESTORE_FIELD
}

void StartExplosion(int x, int y) {
  const int k = FirstWithId(object_id::kExplosion);
  if (k < 0) return;
  SettleObject(k);
  WorldObject& e = engine.objects[k];
  e.x = x;
  e.y = y;
  e.active = 1;
  e.transparency = 255;
  e.fadeStep = 5;
  // Grows toward four times the width of its last use, from its stored size.
  e.expansionValue = e.width * 4.0f;
  e.width = e.baseWidth;
  e.height = e.baseHeight;
  NoteObjectChanged(k);
  PlayEffectClip(kExplosionClip);
}
