#pragma once
// The rules of play that concern firing: the enemy fire turns of a level and the pools the
// weapons take their shots, bombs and bonuses from.
#include "engine/judged_level.h"

// Needs the level just loaded, its pooled kinds switched off.
void JudgeFireAndPools(const JudgedLevel& level);
