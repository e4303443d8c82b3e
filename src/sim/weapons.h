#pragma once
// Who fires and when, and where a spawned shot, projectile, enemy or banner is placed.
// Nothing is created: the first dormant object of the weapon's id is switched on.

void UpdateFiring();
void FireWeapon(int weapon);
void ResetFromTemplate(int object);
// Switches on the first object with this id, live or not, as an explosion at (x, y).
void StartExplosion(int x, int y);
