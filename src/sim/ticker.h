#pragma once
// The global ticker: one tick every tickPeriod object updates paces blinking, the intro
// banner, the turret's fire and the return to the title level after the player's death.

void AdvanceTicker();
