#pragma once
// The numbers of descriptor fields that mean something of their own: the roles the game
// rules give ids (worldFTileID), the weapons (useWeapon), the movement modes
// (worldFTilePlayerMOVE), the directions a transport carries the ship in
// (worldFTileTransport) and what a contact does (worldFTileCollisionDestroy). Each is named once
// here, for every tool that shows them: the data reference lists what they do, the Tiled project
// offers their short names as a choice.
#include <span>

struct NamedValue {
  int value;
  const char* name;   // short, as an editor offers it ("quit button")
  const char* words;  // what it does, for designers; empty for the value that does nothing
};

// In the order the data reference lists them.
std::span<const NamedValue> BehaviourValues();
std::span<const NamedValue> WeaponValues();
std::span<const NamedValue> MovementModeValues();
std::span<const NamedValue> TransportValues();
std::span<const NamedValue> CollisionOutcomeValues();
