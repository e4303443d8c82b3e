#pragma once
// The global ticker: one tick every tickPeriod object updates paces blinking, the intro
// banner, the turret's fire and the return to the title level after the player's death.

// A level held still (under its intro banner, or by the loader) starts to move at the tick
// after this many.
inline constexpr int kIntroTicks = 100;

void AdvanceTicker();
