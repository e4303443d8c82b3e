#pragma once
// The values of the touch effect fields that mean more than "on": the direction a transport
// object records (laid out as on a numeric keypad) and what a contact does to a
// collision-destroy object.

namespace touch_effect {
inline constexpr int kCarryDown = 2;  // transport
inline constexpr int kCarryLeft = 4;
inline constexpr int kCarryRight = 6;
inline constexpr int kCarryUp = 8;
inline constexpr int kVanishOnContact = 1;  // collisionDestroy; any non-zero but 2 does this
inline constexpr int kFadeOnContact = 2;
}  // namespace touch_effect
