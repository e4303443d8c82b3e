#pragma once
// The player's movement modes (its playerMove, rounded): which axes and directions a move
// request may step, and which pointer coordinates a hardware pointer object copies.

namespace movement_mode {
inline constexpr int kUpOnly = 0;
inline constexpr int kRightOnly = 1;
inline constexpr int kDownOnly = 2;
inline constexpr int kLeftAndRight = 3;
inline constexpr int kLeftOnly = 4;
inline constexpr int kUpAndDown = 5;
inline constexpr int kAnyDirection = 6;
}  // namespace movement_mode
