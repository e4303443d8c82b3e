#pragma once
// The world scroll a frame owes each object. Every layer pass scrolls every object once, in
// table order and interleaved with the pass's visits; taking the steps in place would sweep
// the whole table once a pass, which on a large world waits for memory far more than it
// computes. Instead the passes count the steps, and an object's record takes the steps it owes,
// one by one with the very arithmetic of the sweep, only when something reads or writes its
// position: its own visit, a rule reaching another object (SettleObject), the camera shifting
// the world, the collision index filing it, and the end of the frame.
//
// What a step does (the scroll values, whether the world scrolls at all, which object is the
// player) is read as each step falls due; when it changes between two steps, every object
// first takes what it owes on the old terms.
//
// Outside a frame update every call here does nothing but what it says it does eagerly, and
// every position is up to date.

// The frame starts: notes which objects the scroll moves and by how many layers (id, stretch
// and layer, as they are now; they do not change within a frame).
void OpenScrollDebt();
// A layer pass starts (0 for the first); no object has taken its step yet.
void StartScrollPass(int pass);
// Objects [0, to) have taken this pass's step, on the terms of this moment; `scrolling`
// says whether the world scrolls now.
void ScrollPassReaches(int to, bool scrolling);
// The visited object takes its own step of this pass now, by its fields as they are (see
// ApplyWorldScroll), after the steps it owes; the objects before it have taken theirs.
void TakeOwnScrollStep(int object, bool scrolling);
// Brings one object's position, or every object's, up to date.
void SettleObject(int object);
void SettleAllObjects();
// The frame ends: every object takes what it still owes.
void CloseScrollDebt();
// Asks for an object's account ahead of its visit: a pass's members lie far apart.
void PrefetchScrollAccount(int object);
