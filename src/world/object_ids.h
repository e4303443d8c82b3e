#pragma once
// What an object is in the game, by its id, and the weapons that spawn objects. The numbers
// are those the world and type descriptor files store; only the code uses the names.

namespace object_id {
inline constexpr int kPlayerShip = 1;           // damage and pickups apply to a mover of this id
inline constexpr int kInertButtonA = 3;         // on-screen button without action
inline constexpr int kQuitButton = 4;           // quits the game while clicked
inline constexpr int kPlayerShot = 5;           // never blocks the player; kills and explodes
inline constexpr int kDebris = 7;               // pooled, shed to the left of its shooter
inline constexpr int kEnemy = 9;                // patrols, fires, falls and fades when shot
inline constexpr int kExplosion = 12;           // the first one is restarted at each shot contact
inline constexpr int kIntroBanner = 13;         // holds the level still until the intro has run
inline constexpr int kGameOverBanner = 14;      // shown when the player has lost
inline constexpr int kPinnedPictureA = 16;      // fixed on the screen: the world does not scroll it
inline constexpr int kPinnedPictureB = 18;      // fixed on the screen, as kPinnedPictureA
inline constexpr int kBolt = 20;                // enemy projectile, flies left
inline constexpr int kFlak = 21;                // enemy projectile, flies up and left
inline constexpr int kBomb = 22;                // enemy projectile, falls down and left
inline constexpr int kAsteroid = 23;            // enemy that a shot knocks back
inline constexpr int kInertButtonB = 25;        // as kInertButtonA
inline constexpr int kWarpButton = 26;          // warps to the second sector while clicked
inline constexpr int kShrinkHeightButton = 27;  // user scale: vertical - 0.1
inline constexpr int kGrowHeightButton = 28;    // user scale: vertical + 0.1
inline constexpr int kGrowWidthButton = 29;     // user scale: horizontal + 0.1
inline constexpr int kShrinkWidthButton = 30;   // user scale: horizontal - 0.1
inline constexpr int kTitleButton = 31;         // back to the title level while clicked
inline constexpr int kScaleResetButton = 32;    // user scale back to 0, 0
inline constexpr int kGunshipA = 34;            // fires its weapon at enemy-fire turns
inline constexpr int kGunshipB = 35;            // as kGunshipA
inline constexpr int kGunshipC = 36;            // as kGunshipA
inline constexpr int kTurret = 37;              // fires at each tick of its own update
inline constexpr int kHudPanel = 40;            // pinned to the top left of the screen
inline constexpr int kBonus = 41;               // may be left by a shot enemy; heals the player
}  // namespace object_id

// The on-screen buttons: each acts while it is in contact with the pointer's stand-in.
inline bool IsButtonId(int id) {
  switch (id) {
    case object_id::kTitleButton:
    case object_id::kWarpButton:
    case object_id::kShrinkHeightButton:
    case object_id::kGrowHeightButton:
    case object_id::kGrowWidthButton:
    case object_id::kShrinkWidthButton:
    case object_id::kScaleResetButton:
    case object_id::kQuitButton: return true;
    default: return false;
  }
}

// A weapon spawns the first dormant object whose id is the weapon's number.
namespace weapon {
inline constexpr int kPlayerShot = object_id::kPlayerShot;
inline constexpr int kDebris = object_id::kDebris;
inline constexpr int kRelaunchedEnemy = object_id::kEnemy;  // a fallen enemy, restored
inline constexpr int kGameOverBanner = object_id::kGameOverBanner;
inline constexpr int kBolt = object_id::kBolt;
inline constexpr int kFlak = object_id::kFlak;
inline constexpr int kBomb = object_id::kBomb;
}  // namespace weapon
