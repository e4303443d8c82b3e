#pragma once
// Worlds to Tiled maps and back, on values only: no file is touched here.
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "interchange/data_set_catalogue.h"
#include "interchange/tiled_map.h"
#include "world/world_record.h"

// Object properties that keep a size of 0, which Tiled would replace with the picture's size.
// They count only while the object still has its picture's size.
inline constexpr const char* kKeptWidth = "worldWidth";
inline constexpr const char* kKeptHeight = "worldHeight";

// A map of the world's records, in their order: one tileset with a tile per type that has a
// picture (tile id = type number; pictures named relative to `mapFolder`), one object layer
// "layer N" per world layer that holds objects, each record a tile object whose id is its
// place in the world file (from 1), placed by its bottom-left corner and named by its type.
// A type with a path in `previews` (relative to the map) shows that picture instead.
TiledMap MapFromWorld(const std::vector<WorldRecord>& records,
                      const std::vector<CatalogueType>& types, int designWidth, int designHeight,
                      const std::string& mapFolder, const std::vector<std::string>& previews = {});

// A descriptor field changed in Tiled: the value line the type's descriptor file takes.
struct DescriptorEdit {
  int type = 0;
  std::string key;
  std::string value;
  std::string shown;  // the field's value as the descriptor file gives it now
  std::string given;  // the field's value as Tiled gives it
  std::string where;  // the tile it was changed on, for messages
};

struct WorldFromMap {
  std::vector<WorldRecord> records;             // in the world file's order
  std::vector<DescriptorEdit> descriptorEdits;  // at most one per type and key
  std::vector<int64_t> ids;                     // the map's object id of each record
  std::vector<std::string> notes;               // one line per thing not taken over, as it was met
  int tileObjects = 0;                          // objects that were meant to be placed
};

// The world a map describes, of at most `tableSize` records (those beyond are named and left
// out). Within each layer, the longest run of objects whose ids rise in the layer's order
// keep the places their ids give; every other object of the layer goes right after the
// object before it in the layer (right before the first kept one when it leads the layer),
// so that Tiled's duplicate, paste, raise and lower move only the objects they touch.
WorldFromMap WorldFromTiledMap(const TiledMap& map, const std::vector<CatalogueType>& types,
                               size_t tableSize = SIZE_MAX);
