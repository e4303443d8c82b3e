#pragma once
// Where the colliding objects are, so that a collision pass can look at the objects near
// the player and near the mover instead of at the whole table. The candidates are a superset
// of the objects that can take part in a contact: the pass runs its unchanged tests on them
// in ascending index order, so the contacts and their order are those of the walk over every
// object.
//
// The index is only used inside a frame update, where it knows what moves objects: the world
// scroll (a bounded step per layer pass, absorbed by widening the searches), each object's
// own update (re-filed after it) and the few rules that move, resize or switch on another
// object, which report it with NoteObjectChanged or NoteWorldChanged. Everything else (the
// editor, loading, tests calling the pass directly) gets the walk over every object.
#include <vector>

#include "state/object_model.h"

void BeginCollisionFrame();
void EndCollisionFrame();
// Each layer pass scrolls every object once more.
void BeginCollisionLayerPass();

// Object k was moved, resized or switched on or off by something other than its own update.
void NoteObjectChanged(int k);
// Any number of objects moved (the camera shifting the world, a rescale).
void NoteWorldChanged();

// The fields an object is filed by. A rule that may change an object can take them before
// and report the object only when they differ after: filing an object whose fields are as
// they were leaves it where the searches, widened by the scroll since, already find it.
struct FilingFields {
  int x, y;
  float width, height;
  int active, collision, transport;
  bool operator==(const FilingFields&) const = default;
};
inline FilingFields FilingFieldsOf(const WorldObject& o) {
  return {o.x, o.y, o.width, o.height, o.active, o.collision, o.transport};
}

// The pass of one mover: the player's box with its reaches, and the mover's box with its
// reaches (absent when the mover is the player).
struct CandidateSearch {
  double playerLoX, playerHiX, playerLoY, playerHiY;
  bool withMover;
  double moverLoX, moverHiX, moverLoY, moverHiY;
};

// Starts a pass for `mover` over objects 0 to last: false when the index cannot answer
// (outside a frame update, or a search that is not finite), and the pass walks every object.
bool StartCandidatePass(int mover, int last, const CandidateSearch& search);
// The next candidate above the one returned before, or -1 at the end of the pass.
int NextCandidate();

// Off: every pass walks every object, until the engine record is assigned afresh. For
// comparing the two walks.
void SetCollisionIndexEnabled(bool enabled);
