#pragma once
// What a contact found by the collision pass does to the touched object and to the drawing
// of the object being updated.

void RecordTransport(int object);
void SpinTouched(int spin);
void DestroyOnContact(int object);
void PushTouchedH(int object);
void PushTouchedV(int object);
void ApplyTouchTransparency(int object);

// The push a contact applies to a touch-move object.
enum class TouchPush { Horizontal, Vertical };

// The effect set of one contact, in its fixed order: push, fade, spin by sign x touchRotate,
// (with recordsTransport) the transport direction, destruction.
void ApplyTouchEffects(int object, int sign, TouchPush push, bool recordsTransport);
