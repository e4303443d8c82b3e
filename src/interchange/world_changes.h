#pragma once
// What an import changes in the world it replaces, as --dry-run tells it.
#include <cstdint>
#include <string>
#include <vector>

#include "world/world_record.h"

// Lines naming, per layer, the objects added, removed, moved and changed. Objects are told
// apart by the map's ids, which the export gives as places in the world file (from 1); an
// id that is no place in `before` is an object added in Tiled.
std::string DescribeChanges(const std::vector<WorldRecord>& before,
                            const std::vector<WorldRecord>& after, const std::vector<int64_t>& ids,
                            const std::string& worldShown);
