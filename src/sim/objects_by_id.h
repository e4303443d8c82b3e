#pragma once
// The objects of each id in table order, for the walks that look for objects by id (a
// follower's targets, a weapon's pool, the bonuses). Ids do not change during a frame, so the
// lists are made once per frame update, on the first question; outside a frame update there
// are none and the walks go over the whole table.
#include <vector>

void BeginIdFrame();
void EndIdFrame();
// The objects with this id, ascending, or nullptr outside a frame update.
const std::vector<int>* ObjectsWithId(int id);

// Off: the walks go over the whole table, until the engine record is assigned afresh. For
// comparing the two.
void SetIdIndexEnabled(bool enabled);
