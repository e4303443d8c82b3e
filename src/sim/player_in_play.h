#pragma once
// The ship stays where the player can see and steer it. Objects are only updated inside the
// screen, so a ship carried wholly outside it would be frozen there, unseen, with its shield
// still showing, until something met it: the scenery shoving it past the left edge wrecks
// it, and a snap to an obstacle's side never leaves it outside the other edges.

// After any object's update (the player's own included): the player, known by its mark,
// shoved past the left edge is lost at once, its wreck shown at that edge; a player beyond
// the right, top or bottom edge is brought back just inside it.
void KeepPlayerInPlay(int object);
