#pragma once
// What a data set from anyone could do to the player's machine, as the checker sees it
// before the first start: files the program writes that would land outside the data
// directory, and special files (FIFOs, devices, links to them) where files are expected.
#include "check/check_report.h"

// Needs the engine's paths, as the configuration check leaves them.
void CheckWritePlaces(CheckReport& report);
// Every special file in the data directory, and every link to one.
void CheckSpecialFiles(CheckReport& report);
