#pragma once
// Operations on the object table: reset, the design-to-screen mapping, and the per-object
// helpers the world loaders call.

void ResetObjectTable();
void ScaleObject(int object);
void AnchorObject(int object);
void CaptureTypeTemplate(int object);
// Copies every type field an object takes from its tile type into the object (the loaders'
// full copy; fadeStep becomes 0; position, size, layer and quad are left to the caller).
void CopyTypeIntoObject(int object, int type);
// The smaller copy of free placement in the editor: every field above except the shadow
// offsets and zoom, noStopOnCollision and loopH, which keep what the record held.
void CopyPlacedTypeIntoObject(int object, int type);
