#pragma once
// What a level does once it is played, from the world the reader left in the object table:
// who the player is, what clears the screen behind it, and how long the world stands still
// before it scrolls.
#include <string>

#include "check/catalogue_check.h"
#include "check/check_report.h"

struct LoadedLevel {
  std::string path;
  int number = 0;
  int objectZeroLine = 0;  // the marker line of the record that made object 0
};

// Needs the level just read by the world reader, before anything else changes the table.
void CheckLevelPlay(const CatalogueFacts& catalogue, const LoadedLevel& level, CheckReport& report);
