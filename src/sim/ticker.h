#pragma once
// The global ticker: one tick every tickPeriod object updates paces blinking, the intro
// banner, id-37 fire and the return to the title level after the player's death.

void AdvanceTicker();
