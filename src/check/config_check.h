#pragma once
// The configuration chain: root, application, paths, codec, GUI and map settings files.
#include "check/check_report.h"

// Reads the chain with the engine's own readers, leaving the settings in the engine state,
// and reports unknown, repeated and non-numeric records and missing files. False when a
// file the engine cannot start without is missing (the engine would stop there).
bool CheckConfiguration(CheckReport& report);
