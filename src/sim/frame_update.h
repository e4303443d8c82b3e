#pragma once
// The per-frame walk that scrolls, updates and draws every object.
#include <string>

void UpdateFrame();
void UpdateObject(int object);
void ApplyPostEffect(const std::string& effect);
