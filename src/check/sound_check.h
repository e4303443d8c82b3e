#pragma once
// Sound effects, and the music of every level the game can reach.
#include <vector>

#include "check/check_report.h"

void CheckSounds(const std::vector<int>& levels, CheckReport& report);
