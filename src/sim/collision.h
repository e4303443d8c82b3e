#pragma once
// The collision pass of one updated object: the player against transport and solid
// objects (the player is blocked and snapped), and the updated object against obstacles
// (effects only, nothing else is ever stopped).

void ResolveCollisions(int object);
