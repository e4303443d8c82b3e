#pragma once
// What the records of a world file tell the data set's maker, as the world reader meets them:
// values that are not whole numbers, records cut short, markers out of place, records that
// are skipped and why. The game and --check report the same.
#include <string>

#include "world/world_read_hook.h"

// The records of one file that the object table had no room for: one problem for them all.
struct WorldFileTally {
  int firstBeyondTable = 0;  // the marker line of the first
  int beyondTable = 0;
};

// `editor`: the editor's world file, which keeps objects without a picture, invisible.
void ReportWorldRecord(const std::string& path, bool editor, const WorldRecordRead& told,
                       WorldFileTally& tally);
void ReportWorldFileEnd(const std::string& path, const WorldFileTally& tally);
