#pragma once
// What the world reader does with each record of a world file, for those that must agree
// with it on what a file holds (the data-set check, the Tiled export) without a reader of
// their own.
#include <array>
#include <functional>
#include <string>

#include "world/world_record.h"

enum class RecordOutcome {
  kMade,             // the object was made (or, after a marker other than "TILE", remade)
  kNoObjectCounted,  // a marker other than "TILE" before any object: nothing to rewrite
  kTableFull,        // more objects than the object table holds
  kTypeOutside,      // a type outside the catalogue or the type templates
  kLayerOutside,     // a layer outside 0 to 64
  kNoPicture,        // a level object whose type has no picture
};

struct WorldRecordRead {
  int line = 0;                      // the record's marker line, from 1
  std::string marker;                // "TILE", or the line found in its place
  int linesPresent = 0;              // value lines the file held (6 unless cut short)
  std::array<std::string, 6> texts;  // the value lines as written
  WorldRecord record;                // the values as read
  int object = -1;                   // the object the record made or would have made
  RecordOutcome outcome = RecordOutcome::kMade;
};

using WorldReadHook = std::function<void(const WorldRecordRead&)>;

// Every world file read from now on calls `hook` once per record, in file order; an empty
// hook calls nothing. Returns the hook it replaces. The hook belongs to the engine record: a
// record assigned afresh has none.
WorldReadHook SetWorldReadHook(WorldReadHook hook);
