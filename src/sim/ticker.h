#pragma once
// The global ticker: one tick every tickPeriod object updates paces blinking, the intro
// banner, the turret's fire and the return to the title level after the player's death.

// Ticks a level stands still (with its intro banner up) before the world scrolls: it starts
// on the tick after this many.
inline constexpr int kIntroTicks = 100;

void AdvanceTicker();
