#pragma once
// Whether the game's world stands still because the player holds it; the HUD says so.

// True while the world is held: the Pause key has stopped the simulation.
bool WorldHeld();
