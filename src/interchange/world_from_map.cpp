#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <optional>

#include "interchange/tiled_conversion.h"
#include "runtime/base/nearest.h"
#include "state/object_limits.h"

namespace {

// Far beyond any screen, and safe to add a size to.
constexpr double kCoordinateLimit = 1e8;
// Objects without an id (a map written by hand) follow those with one.
constexpr int64_t kNoId = INT64_MAX;

int Pixels(double value) {
  if (!std::isfinite(value)) return 0;
  return Nearest(std::clamp(value, -kCoordinateLimit, kCoordinateLimit));
}

std::optional<int> WholeNumber(const std::string& text) {
  int value = 0;
  auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (error != std::errc() || end != text.data() + text.size()) return std::nullopt;
  return value;
}

std::string FileName(const std::string& path) {
  const size_t slash = path.find_last_of("/\\");
  return slash == std::string::npos ? path : path.substr(slash + 1);
}

bool SameLetters(const std::string& a, const std::string& b) {
  return std::equal(a.begin(), a.end(), b.begin(), b.end(), [](char x, char y) {
    return std::tolower(static_cast<unsigned char>(x)) == std::tolower(static_cast<unsigned char>(y));
  });
}

const TiledProperty* FindProperty(const std::vector<TiledProperty>& list, const std::string& name) {
  for (const TiledProperty& p : list) {
    if (p.name == name) return &p;
  }
  return nullptr;
}

// A type named by number or by its name in the tile type list.
std::optional<int> NamedType(const std::string& name, const std::vector<CatalogueType>& types) {
  if (name.empty()) return std::nullopt;
  if (std::optional<int> number = WholeNumber(name)) {
    if (*number >= 0 && *number < static_cast<int>(types.size())) return number;
    return std::nullopt;
  }
  for (int type = 0; type < static_cast<int>(types.size()); ++type) {
    if (types[type].name == name) return type;
  }
  return std::nullopt;
}

// By the tile's "type" property (or its own type), else by its picture's file name, as the
// graphics list names it; several types sharing a picture give the first of them.
std::optional<int> TypeOfTile(const TiledTile& tile, const std::vector<CatalogueType>& types) {
  const TiledProperty* property = FindProperty(tile.properties, "type");
  if (property) return NamedType(property->value, types);
  if (!tile.type.empty()) return NamedType(tile.type, types);
  const std::string picture = FileName(tile.image);
  if (picture.empty()) return std::nullopt;
  for (int type = 0; type < static_cast<int>(types.size()); ++type) {
    if (!types[type].picture.empty() && SameLetters(FileName(types[type].picture), picture))
      return type;
  }
  return std::nullopt;
}

struct TileLookup {
  const TiledTileset* tileset = nullptr;
  const TiledTile* tile = nullptr;
};

// The tileset with the highest first gid not above the gid holds the tile.
TileLookup FindTile(const TiledMap& map, uint32_t gid) {
  TileLookup found;
  for (const TiledTileset& tileset : map.tilesets) {
    if (tileset.firstGid <= gid && (!found.tileset || tileset.firstGid > found.tileset->firstGid))
      found.tileset = &tileset;
  }
  if (!found.tileset) return found;
  const int64_t id = int64_t{gid} - found.tileset->firstGid;
  for (const TiledTile& tile : found.tileset->tiles) {
    if (tile.id == id) found.tile = &tile;
  }
  return found;
}

std::optional<int> LayerNumber(const TiledLayer& layer) {
  std::optional<int> number;
  if (layer.name.starts_with("layer ")) number = WholeNumber(layer.name.substr(6));
  if (const TiledProperty* p = FindProperty(layer.properties, "layer")) number = WholeNumber(p->value);
  if (number && (*number < 0 || *number > kMaxLayer)) return std::nullopt;
  return number;
}

std::string ObjectLabel(const TiledObject& o) { return "object " + std::to_string(o.id); }

// A size kept in a property by the export, while the object has not been resized since.
int KeptSize(const TiledObject& o, const char* name, int size, int pictureSize) {
  const TiledProperty* kept = FindProperty(o.properties, name);
  if (!kept || size != pictureSize) return size;
  return WholeNumber(kept->value).value_or(size);
}

struct Placed {
  int64_t order = 0;
  size_t met = 0;   // ties (objects without ids, or the same id twice) keep the map's order
  WorldRecord record;
};

// The world record of one tile object, or nothing (with a note) when it cannot be one.
std::optional<WorldRecord> RecordOf(const TiledObject& o, int layer, const TiledMap& map,
                                    const std::vector<CatalogueType>& types,
                                    std::vector<std::string>& notes) {
  if (!o.shape.empty()) {
    notes.push_back(ObjectLabel(o) + ": a " + o.shape + " object, not a tile: skipped");
    return std::nullopt;
  }
  if (o.gid == 0) {
    notes.push_back(ObjectLabel(o) + (o.fromTemplate ? ": a template instance" : ": a rectangle") +
                    ", not a tile: skipped");
    return std::nullopt;
  }
  const uint32_t gid = o.gid & ~kTiledFlipBits;
  if (gid != o.gid) notes.push_back(ObjectLabel(o) + ": flipped; flips are not kept");
  const TileLookup found = FindTile(map, gid);
  if (!found.tile) {
    notes.push_back(ObjectLabel(o) + ": gid " + std::to_string(gid) +
                    " is no tile of the map's tilesets: skipped");
    return std::nullopt;
  }
  const std::optional<int> type = TypeOfTile(*found.tile, types);
  if (!type) {
    notes.push_back(ObjectLabel(o) + ": tile " + std::to_string(found.tile->id) + " of tileset '" +
                    found.tileset->name + "' ('" + FileName(found.tile->image) +
                    "') matches no tile type: skipped");
    return std::nullopt;
  }
  if (o.rotation != 0) notes.push_back(ObjectLabel(o) + ": turned; turns are not kept");
  WorldRecord r;
  r.type = *type;
  r.x = Pixels(o.x);
  r.width = KeptSize(o, kKeptWidth, Pixels(o.width), found.tile->width);
  r.height = KeptSize(o, kKeptHeight, Pixels(o.height), found.tile->height);
  // Tiled places a tile object by its bottom-left corner.
  r.y = Pixels(o.y - o.height);
  r.layer = layer;
  return r;
}

void ReadObjectLayer(const TiledLayer& layer, const TiledMap& map,
                     const std::vector<CatalogueType>& types, WorldFromMap& world,
                     std::vector<Placed>& placed) {
  const std::optional<int> number = LayerNumber(layer);
  std::vector<Placed> mine;
  for (const TiledObject& o : layer.objects) {
    if (o.shape.empty() && o.gid != 0) world.tileObjects += 1;
    if (!number) {
      world.notes.push_back(ObjectLabel(o) + ": its layer '" + layer.name +
                            "' is not named 'layer N' (N from 0 to " +
                            std::to_string(kMaxLayer) + "): skipped");
      continue;
    }
    if (std::optional<WorldRecord> r = RecordOf(o, *number, map, types, world.notes))
      mine.push_back({o.id > 0 ? o.id : kNoId, placed.size() + mine.size(), *r});
  }
  // The layer's own order among its objects, on the places in the world their ids give.
  std::vector<int64_t> ids;
  for (const Placed& p : mine) ids.push_back(p.order);
  std::stable_sort(ids.begin(), ids.end());
  for (size_t k = 0; k < mine.size(); ++k) mine[k].order = ids[k];
  placed.insert(placed.end(), mine.begin(), mine.end());
}

}  // namespace

WorldFromMap WorldFromTiledMap(const TiledMap& map, const std::vector<CatalogueType>& types) {
  WorldFromMap world;
  std::vector<Placed> placed;
  for (const TiledLayer& layer : map.layers) {
    if (layer.kind != "objectgroup") {
      world.notes.push_back("layer " + std::to_string(layer.id) + " ('" + layer.name + "'): a " +
                            layer.kind + ", not an object layer: skipped");
      continue;
    }
    ReadObjectLayer(layer, map, types, world, placed);
  }
  std::stable_sort(placed.begin(), placed.end(), [](const Placed& a, const Placed& b) {
    return a.order != b.order ? a.order < b.order : a.met < b.met;
  });
  for (const Placed& p : placed) world.records.push_back(p.record);
  return world;
}
