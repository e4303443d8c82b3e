#pragma once
// Level files and the editor's world file.
#include <vector>

#include "check/catalogue_check.h"
#include "check/check_report.h"

// Checks the level files the game can reach (0, 1 and every level that an on-screen button
// of a reached level sets) and the editor's world file when there is one. Returns the
// levels reached, in the order found.
std::vector<int> CheckWorlds(const CatalogueFacts& catalogue, CheckReport& report);
