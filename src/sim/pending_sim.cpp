// Placeholder bodies for the simulation family until its real implementation lands; this file
// is deleted by the change that implements the family.
#pragma GCC diagnostic ignored "-Wunused-parameter"
#include "sim/frame_update.h"

void UpdateFrame() {}
void UpdateObject(int object) {}
void ApplyPostEffect(const std::string& effect) {}
