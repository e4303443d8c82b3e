#pragma once
// The shooter's contact rules for mover a touching object b: shots kill and explode, the
// player takes damage and picks up bonuses, on-screen buttons act while the mouse is held.

void ReactToContact(int mover, int touched);
