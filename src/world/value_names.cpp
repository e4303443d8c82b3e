/*
 * Keeps the fixed name tables for the numbers that descriptor fields give meaning to, each a
 * constant array of NamedValue built from the object id, weapon, movement mode and touch code
 * constants, and hands each table out whole as a read-only span. Nothing here changes at run time,
 * and callers see the entries in array order. The behaviour, weapon and collision outcome tables
 * each start with a literal 0 entry whose description is empty. Lookups go by value: a short name
 * may repeat across values, and a value missing from its table has no name here.
 */
#include "world/value_names.h"

#include "world/movement_modes.h"
#include "world/object_ids.h"
#include "world/touch_codes.h"

namespace {

// Several short names repeat ("button without action", "gunship", "pinned to the screen"), so only
// the value tells entries apart. Descriptions that cite another entry by number, such as "as 34"
// or "an enemy (9)", are plain text and do not follow a change to the object_id constants.
constexpr NamedValue kBehaviourNames[] = {
    {0, "no role", ""},
    {object_id::kPlayerShip, "ship",
     "the ship for the contact rules: damage and pickups apply to it"},
    {object_id::kInertButtonA, "button without action", "button without action"},
    {object_id::kQuitButton, "quit button", "button: ends the program while clicked"},
    {object_id::kPlayerShot, "ship's shot (pool)",
     "the ship's shot: fired by weapon 5, removed near the right edge; kills enemies and starts "
     "the explosion"},
    {object_id::kDebris, "debris (pool)", "debris, shed by weapon 7 to the left of its shooter"},
    {object_id::kEnemy, "enemy",
     "enemy: fires its `useWeapon` on the enemy-fire turns while on screen; a shot makes it fall "
     "and fade and may leave a bonus; hurts the ship"},
    {object_id::kExplosion, "explosion",
     "explosion: the first one of the level is restarted at each hit"},
    {object_id::kIntroBanner, "intro banner",
     "intro banner: holds the level still; hidden when the world starts to scroll (see Ticker and "
     "banners)"},
    {object_id::kGameOverBanner, "game-over banner (pool)",
     "game-over banner: shown when the ship's `hp` runs out; never scrolled"},
    {object_id::kPinnedPictureA, "pinned to the screen",
     "never scrolled: stays where it is placed on the screen"},
    {object_id::kPinnedPictureB, "pinned to the screen", "never scrolled, as 16"},
    {object_id::kBolt, "bolt (pool)", "enemy bolt (weapon 20): flies left, hurts the ship"},
    {object_id::kFlak, "flak (pool)",
     "flak (weapon 21): removed at the left or top edge, hurts the ship"},
    {object_id::kBomb, "bomb (pool)",
     "bomb (weapon 22): removed at the left or bottom edge, hurts the ship"},
    {object_id::kAsteroid, "asteroid", "knocked back by a shot: turns round, shrinks and fades"},
    {object_id::kInertButtonB, "button without action", "button without action"},
    {object_id::kWarpButton, "warp button (level -1)", "button: goes to level -1 while clicked"},
    {object_id::kShrinkHeightButton, "button: height - 0.1", "button: user scale, height - 0.1"},
    {object_id::kGrowHeightButton, "button: height + 0.1", "button: user scale, height + 0.1"},
    {object_id::kGrowWidthButton, "button: width + 0.1", "button: user scale, width + 0.1"},
    {object_id::kShrinkWidthButton, "button: width - 0.1", "button: user scale, width - 0.1"},
    {object_id::kTitleButton, "title button", "button: back to the title (level 0) while clicked"},
    {object_id::kScaleResetButton, "button: scale reset", "button: user scale back to 0"},
    {object_id::kGunshipA, "gunship", "fires its `useWeapon` on the enemy-fire turns"},
    {object_id::kGunshipB, "gunship", "as 34"},
    {object_id::kGunshipC, "gunship", "as 34"},
    {object_id::kTurret, "turret", "fires its `useWeapon` at each tick that falls on its update"},
    {object_id::kHudPanel, "HUD panel",
     "pinned to the top left; the shield bar is drawn right of it"},
    {object_id::kBonus, "bonus (pool)",
     "bonus: may appear where an enemy (9) was shot; heals the ship by its `hp`, up to the ship "
     "type's own"},
};

// Behaviour texts above that name a weapon by number ("weapon 5", "weapon 20") are literal text,
// so they must be kept in step with these constants by hand.
constexpr NamedValue kWeaponNames[] = {
    {0, "none", ""},
    {weapon::kPlayerShot, "ship's shot", "the ship's shot, at the ship's nose"},
    {weapon::kDebris, "debris", "debris, its own height left of the shooter"},
    {weapon::kRelaunchedEnemy, "relaunched enemy",
     "a fallen enemy (id 9), restored from its type, left of the shooter"},
    {weapon::kGameOverBanner, "game-over banner", "the game-over banner (the engine fires it)"},
    {weapon::kBolt, "bolt", "a bolt, from the shooter's middle"},
    {weapon::kFlak, "flak", "flak"},
    {weapon::kBomb, "bomb", "a bomb"},
};

// No entry here is a do-nothing value: every description is filled in, unlike the zero rows of the
// other tables.
constexpr NamedValue kMovementModeNames[] = {
    {movement_mode::kAnyDirection, "any direction", "x and y, both directions"},
    {movement_mode::kUpOnly, "up only", "up only"},
    {movement_mode::kDownOnly, "down only", "down only"},
    {movement_mode::kLeftOnly, "left only", "left only"},
    {movement_mode::kRightOnly, "right only", "right only"},
    {movement_mode::kLeftAndRight, "left and right", "left and right"},
    {movement_mode::kUpAndDown, "up and down", "up and down"},
};

// Only the four carry directions are listed; any other value of the field has no entry and so no
// name.
constexpr NamedValue kTransportNames[] = {
    {touch_effect::kCarryDown, "down", "carries the ship down"},
    {touch_effect::kCarryLeft, "left", "carries the ship left"},
    {touch_effect::kCarryRight, "right", "carries the ship right"},
    {touch_effect::kCarryUp, "up", "carries the ship up"},
};

// One kVanishOnContact row stands for every value that vanishes, so an exact lookup by value finds
// no name for the other non-zero values that act the same way.
constexpr NamedValue kCollisionOutcomeNames[] = {
    {0, "stays", ""},
    {touch_effect::kVanishOnContact, "vanishes",
     "a contact makes the object vanish (any non-zero value but 2)"},
    {touch_effect::kFadeOnContact, "fades out", "a contact fades the object out"},
};

}  // namespace

// Each span takes its length from its array at compile time and points into static storage, so
// callers may keep it for as long as the program runs.
std::span<const NamedValue> BehaviourValues() { return kBehaviourNames; }
std::span<const NamedValue> WeaponValues() { return kWeaponNames; }
std::span<const NamedValue> MovementModeValues() { return kMovementModeNames; }
std::span<const NamedValue> TransportValues() { return kTransportNames; }
std::span<const NamedValue> CollisionOutcomeValues() { return kCollisionOutcomeNames; }
