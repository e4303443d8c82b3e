#include "sim/ticker.h"

#include "sim/object_access.h"
#include "sim/weapons.h"
#include "state/engine_state.h"
#include "state/level_numbers.h"
#include "state/wrap_arithmetic.h"
#include "world/object_ids.h"

namespace {

// deathDelay ticks after the player's death the game returns to the title level.
void CountDownToTitle() {
  const WorldObject* p = PlayerOrNull();
  if (engine.playerDead != 1 || p == nullptr || p->hp >= 1) return;
  engine.deathDelayCounter = WrapAdd(engine.deathDelayCounter, 1);
  if (engine.deathDelayCounter > engine.deathDelay) {
    engine.deathDelayCounter = 0;
    engine.flow.currentLevel = level_number::kTitle;
  }
}

void HideIntroBanner() {
  const int last = LastWalkedObject();
  for (int k = 0; k <= last; ++k) {
    if (engine.objects[k].id == object_id::kIntroBanner) {
      engine.objects[k].active = 0;
      return;
    }
  }
}

}  // namespace

void AdvanceTicker() {
  engine.tickCountdown = WrapSub(engine.tickCountdown, 1);
  if (engine.tickCountdown >= 1) return;
  engine.tickCountdown = engine.tickPeriod;
  WorldObject& c = engine.objects[engine.currentObject];
  if (c.id == object_id::kTurret) FireWeapon(c.useWeapon);
  CountDownToTitle();
  ++engine.blinkTicks;
  if (engine.levelInMotion == 0) engine.introTicks = WrapAdd(engine.introTicks, 1);
  if (engine.blinkTicks > 10) {
    engine.blinkTicks = 0;
    if (c.plinki != 0) c.transparency = WrapSub(255, c.transparency);
  }
  if (engine.introTicks > kIntroTicks) {
    engine.introTicks = 0;
    engine.levelInMotion = 1;
    HideIntroBanner();
  }
}
