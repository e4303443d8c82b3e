/*
 * Counts object updates down to a tick. On each tick the current object may fire if it is a
 * turret, and the death countdown, blink counter and intro counter advance. The level starts
 * moving once the intro has run.
 */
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
  // Runs only while the player is flagged dead and still exists with no hit points left.
  if (engine.sim.playerDead != 1 || p == nullptr || p->hp >= 1) return;
  engine.sim.deathDelayCounter = WrapAdd(engine.sim.deathDelayCounter, 1);
  // The test is strict, so with deathDelay 200 the title level comes on the 201st tick.
  if (engine.sim.deathDelayCounter > engine.sim.deathDelay) {
    engine.sim.deathDelayCounter = 0;
    engine.flow.currentLevel = level_number::kTitle;
  }
}

void HideIntroBanner() {
  // Only the first banner among the walked objects is switched off.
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
  engine.sim.tickCountdown = WrapSub(engine.sim.tickCountdown, 1);
  // With tickPeriod 1000, a tick runs once every 1000 calls.
  if (engine.sim.tickCountdown >= 1) return;
  engine.sim.tickCountdown = engine.sim.tickPeriod;
  WorldObject& c = engine.objects[engine.sim.currentObject];
  if (c.id == object_id::kTurret) FireWeapon(c.useWeapon);
  CountDownToTitle();
  ++engine.sim.blinkTicks;
  if (engine.sim.levelInMotion == 0) engine.sim.introTicks = WrapAdd(engine.sim.introTicks, 1);
  // The test is strict, so the blink flips on every 11th tick, and only for the object being
  // updated at that moment.
  if (engine.sim.blinkTicks > 10) {
    engine.sim.blinkTicks = 0;
    if (c.plinki != 0) c.transparency = WrapSub(255, c.transparency);
  }
  if (engine.sim.introTicks > kIntroTicks) {
    engine.sim.introTicks = 0;
    engine.sim.levelInMotion = true;
    HideIntroBanner();
  }
}
