#pragma once
// The per-frame walk that scrolls, updates and draws every object.
#include <string>

void UpdateFrame();
// One step of the walk: object i in the pass for `layer` (scrolled, and drawn and updated
// when it lies on that layer and is live). UpdateFrame does what this does for every
// object in every pass, in that order.
void VisitObject(int layer, int i);
void UpdateObject(int object);
void ApplyPostEffect(const std::string& effect);
