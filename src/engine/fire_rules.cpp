#include "engine/fire_rules.h"

#include <map>
#include <set>
#include <string>

#include "runtime/base/nearest.h"
#include "runtime/base/text.h"
#include "sim/object_access.h"
#include "state/engine_state.h"
#include "state/maker_problems.h"
#include "state/reference_sections.h"
#include "world/object_ids.h"

namespace {

// What the pooled objects are called, by id (the id is the weapon's number).
std::string PoolName(int id) {
  switch (id) {
    case object_id::kDebris: return "debris";
    case object_id::kBolt: return "bolt";
    case object_id::kFlak: return "flak";
    case object_id::kBomb: return "bomb";
    case object_id::kBonus: return "bonus";
    default: return "object";
  }
}

// The weapons an enemy fires from a pool of its own: the objects of that id.
bool IsPoolWeapon(int weapon) {
  return weapon == weapon::kDebris || weapon == weapon::kBolt || weapon == weapon::kFlak ||
         weapon == weapon::kBomb;
}

// The weapons FireWeapon places anything for; every other number fires nothing.
bool IsWeapon(int weapon) {
  return IsPoolWeapon(weapon) || weapon == weapon::kPlayerShot ||
         weapon == weapon::kRelaunchedEnemy || weapon == weapon::kGameOverBanner;
}

bool IsGunship(int id) {
  return id == object_id::kGunshipA || id == object_id::kGunshipB || id == object_id::kGunshipC;
}

// Who fires its useWeapon: gunships and turrets always; an enemy (id 9) only when it is given
// a weapon, since an enemy without one is a plain one that flies.
bool Fires(const WorldObject& o) {
  return IsGunship(o.id) || o.id == object_id::kTurret ||
         (o.id == object_id::kEnemy && o.useWeapon != 0);
}

std::string Shooter(int object) {
  const WorldObject& o = engine.objects[object];
  return TypeNameOf(object) + " (worldFTileID " + IntToText(o.id) + ", useWeapon " +
         IntToText(o.useWeapon) + ")";
}

// The fire turn goes to the object updated when the count of updates is full, and it fires
// only with its corner on the screen. One that starts off the screen where nothing moves it
// (its own steps, its fall, the world's scroll) never has it there. Judged in design pixels,
// as the level file places it, so that every window size says the same.
bool NeverInFiringPlace(const WorldObject& o) {
  const EngineState& e = engine;
  const bool onScreen = o.baseX > 0 && o.baseX < e.config.resBaseW && o.baseY > 0 &&
                        o.baseY < e.config.resBaseH;
  if (onScreen) return false;
  const bool steps = o.velo != 0 && (o.moveH != 0 || o.moveV != 0);
  const bool falls = o.gravity != 0 || o.globalGravity != 0 || o.move != 0;
  return !steps && !falls && e.world.worldScrollH == 0 && e.world.worldScrollV == 0;
}

struct LevelFacts {
  std::map<int, int> firstWithId;  // id -> its first object
  int ship = -1;
};

LevelFacts FactsOfLevel() {
  LevelFacts facts;
  for (int k = 0; k <= LastWalkedObject(); ++k) {
    const WorldObject& o = engine.objects[k];
    facts.firstWithId.emplace(o.id, k);
    if (o.playerId != 0) facts.ship = k;
  }
  return facts;
}

// Each firing type is judged once a level, at its first object.
void JudgeShooters(const JudgedLevel& level, const LevelFacts& facts) {
  const EngineState& e = engine;
  const std::string turn = "a fire turn every " + IntToText(e.sim.enemyFireInterval + 1) +
                           " object updates on level " + IntToText(level.number);
  std::set<int> judged;
  for (int k = 0; k <= LastWalkedObject(); ++k) {
    const WorldObject& o = e.objects[k];
    if (!Fires(o) || !judged.insert(o.type).second) continue;
    const int line = level.LineOf(k);
    if (!IsWeapon(o.useWeapon)) {
      ReportMakerProblem(level.path, line,
                         Shooter(k) + " never fires: " + IntToText(o.useWeapon) +
                             " is no weapon; give its type useWeapon 20 (bolt), 21 (flak), 22 "
                             "(bomb) or 7 (debris)" +
                             SeeReference(ReferenceSection::kWeapons),
                         "shooter without a weapon");
      continue;
    }
    if (IsPoolWeapon(o.useWeapon) && !facts.firstWithId.count(o.useWeapon)) {
      const std::string pool = PoolName(o.useWeapon);
      ReportMakerProblem(
          level.path, line,
          Shooter(k) + " never fires: the level holds no " + pool + " object (worldFTileID " +
              IntToText(o.useWeapon) + ") for its weapon to switch on; place as many " + pool +
              " objects as may fly at once, anywhere" + SeeReference(ReferenceSection::kTicker),
          "shooter without its pool");
      continue;
    }
    if (o.id != object_id::kTurret && NeverInFiringPlace(o))
      ReportMakerProblem(level.path, line,
                         Shooter(k) + " never fires: with " + turn +
                             ", the turn is taken only by a shooter whose corner is on the "
                             "screen, and this one starts at " +
                             IntToText(Nearest(o.baseX)) + ", " + IntToText(Nearest(o.baseY)) +
                             " where nothing moves it (no steps of its own, no fall, a world "
                             "that does not scroll); place it on the screen" +
                             SeeReference(ReferenceSection::kTicker),
                         "shooter never on the screen");
  }
}

// A bonus only shows where the ship's shot hits an enemy, and only heals below the ship's full
// health. Pooled shots that nothing fires are left alone: a maker may change a weapon and keep
// the old pool for later.
void JudgePools(const JudgedLevel& level, const LevelFacts& facts) {
  const EngineState& e = engine;
  const auto bonus = facts.firstWithId.find(object_id::kBonus);
  if (bonus == facts.firstWithId.end()) return;
  const int line = level.LineOf(bonus->second);
  const std::string name = "the bonus objects (" + TypeNameOf(bonus->second) + ", worldFTileID 41)";
  if (!facts.firstWithId.count(object_id::kEnemy)) {
    ReportMakerProblem(level.path, line,
                       name +
                           " never show: a bonus is left only where the ship's shot hits an "
                           "enemy (worldFTileID 9), and the level has none" +
                           SeeReference(ReferenceSection::kTicker));
    return;
  }
  if (facts.ship < 0) return;
  const WorldObject& ship = e.objects[facts.ship];
  const int shipType = ship.type;
  if (shipType < 0 || shipType >= static_cast<int>(e.typeTemplates.size())) return;
  const int full = e.typeTemplates[shipType].hp;
  if (full < 1) return;  // a ship without hit points is the descriptor's problem
  const int heals = e.objects[bonus->second].hp;
  if (heals < 1) {
    ReportMakerProblem(level.path, line,
                       name + " heal nothing: their hp is " + IntToText(heals) +
                           ", and a bonus picked up adds its hp to the ship's" +
                           SeeReference(ReferenceSection::kTouchEffects));
  } else if (heals >= full) {
    ReportMakerProblem(level.path, line,
                       name + " never heal: their hp " + IntToText(heals) +
                           " is not below the ship's full hp " + IntToText(full) +
                           ", and a bonus that would raise the ship above its full hp is used up "
                           "without effect; give them less" +
                           SeeReference(ReferenceSection::kTouchEffects));
  }
}

}  // namespace

void JudgeFireAndPools(const JudgedLevel& level) {
  const LevelFacts facts = FactsOfLevel();
  JudgeShooters(level, facts);
  JudgePools(level, facts);
}
