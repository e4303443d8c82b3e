// Placeholder bodies for the level-sound family until its real implementation lands; this file
// is deleted by the change that implements the family.
#pragma GCC diagnostic ignored "-Wunused-parameter"
#include "present/level_sound.h"

void LoadEffects() {}
void LoadLevelMusic() {}
void StartLevelMusic() {}
