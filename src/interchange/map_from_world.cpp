#include <algorithm>
#include <filesystem>
#include <map>

#include "interchange/descriptor_types.h"
#include "interchange/tiled_conversion.h"
#include "runtime/base/path_resolve.h"
#include "runtime/platform/file_system.h"

namespace fs = std::filesystem;

namespace {

// Tiled's grid for the map; objects are free of it.
constexpr int kGridSide = 16;

std::string PicturePathFrom(const std::string& picture, const std::string& mapFolder) {
  std::error_code code;
  const fs::path file = fs::absolute(FilesystemPath(ResolvePath(picture)), code);
  const fs::path folder = fs::absolute(FilesystemPath(mapFolder.empty() ? "." : mapFolder), code);
  fs::path relative = fs::relative(file, folder, code);
  if (code || relative.empty()) relative = file;
  return relative.generic_string();
}

TiledTileset TilesetOf(const std::vector<CatalogueType>& types, const std::string& mapFolder,
                       const std::vector<std::string>& previews) {
  TiledTileset tileset;
  tileset.name = "orbix";
  // The engine keys white out of every tile picture; Tiled shows them the same way.
  tileset.transparentColour = "ffffff";
  for (int type = 0; type < static_cast<int>(types.size()); ++type) {
    const CatalogueType& t = types[type];
    if (t.picture.empty()) continue;
    TiledTile tile;
    tile.id = type;
    const bool previewed = type < static_cast<int>(previews.size()) && !previews[type].empty();
    tile.image = previewed ? previews[type] : PicturePathFrom(t.picture, mapFolder);
    tile.width = t.width;
    tile.height = t.height;
    // Types that share a picture are told apart by their name, which Tiled shows as the
    // tile's type.
    tile.type = t.name;
    tile.properties.push_back({.name = "type", .type = "string", .value = t.name});
    tile.properties.push_back(DescriptorProperty(t.descriptor));
    tile.properties.push_back({.name = kExportedDescriptorProperty,
                               .type = "string",
                               .value = ExportedDescriptorText(t.descriptor)});
    tileset.tileWidth = std::max(tileset.tileWidth, t.width);
    tileset.tileHeight = std::max(tileset.tileHeight, t.height);
    tileset.tiles.push_back(std::move(tile));
  }
  return tileset;
}

// Tiled gives a tile object of no width or height its picture's size when it reads it, so
// such a size is kept in a property; the object shows at its picture's size meanwhile.
TiledObject ObjectOf(const WorldRecord& r, int64_t id, const std::vector<CatalogueType>& types) {
  TiledObject o;
  o.id = id;
  o.gid = static_cast<uint32_t>(r.type) + 1;
  if (r.type >= 0 && r.type < static_cast<int>(types.size())) o.name = types[r.type].name;
  o.x = r.x;
  o.width = r.width;
  o.height = r.height;
  const bool known = r.type >= 0 && r.type < static_cast<int>(types.size());
  if (r.width == 0 && known) {
    o.width = types[r.type].width;
    o.properties.push_back({.name = kKeptWidth, .type = "int", .value = "0"});
  }
  if (r.height == 0 && known) {
    o.height = types[r.type].height;
    o.properties.push_back({.name = kKeptHeight, .type = "int", .value = "0"});
  }
  o.y = r.y + o.height;
  return o;
}

int GridCells(int64_t pixels) { return static_cast<int>((pixels + kGridSide - 1) / kGridSide); }

}  // namespace

TiledMap MapFromWorld(const std::vector<WorldRecord>& records,
                      const std::vector<CatalogueType>& types, int designWidth, int designHeight,
                      const std::string& mapFolder, const std::vector<std::string>& previews) {
  TiledMap map;
  map.tileWidth = map.tileHeight = kGridSide;
  int64_t right = std::max(designWidth, 1);
  int64_t bottom = std::max(designHeight, 1);
  map.tilesets.push_back(TilesetOf(types, mapFolder, previews));
  std::map<int, TiledLayer> layers;
  for (size_t k = 0; k < records.size(); ++k) {
    const WorldRecord& r = records[k];
    TiledLayer& layer = layers[r.layer];
    layer.name = "layer " + std::to_string(r.layer);
    layer.objects.push_back(ObjectOf(r, static_cast<int64_t>(k) + 1, types));
    right = std::max<int64_t>(right, int64_t{r.x} + r.width);
    bottom = std::max<int64_t>(bottom, int64_t{r.y} + r.height);
  }
  for (auto& [number, layer] : layers) {
    layer.id = static_cast<int64_t>(map.layers.size()) + 1;
    map.layers.push_back(std::move(layer));
  }
  map.width = GridCells(right);
  map.height = GridCells(bottom);
  return map;
}
