#pragma once
// Quads that objects own. An object read from a world file owns the quad made for it; an
// object placed in the editor draws with its type's palette quad, which the palette and
// every other object of that type share, so it is never freed with the object.

// Frees the owned quads of the objects first..last (clamped to the table).
void FreeOwnedQuads(int first, int last);
