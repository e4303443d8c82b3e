#pragma once
// The shooter's contact rules for mover a touching object b: shots kill and explode, the
// player takes damage and picks up bonuses, on-screen buttons act while the mouse is held.

void ReactToContact(int mover, int touched);

// True for the ids of the buttons that act when the pointer clicks them.
bool IsButton(int id);
