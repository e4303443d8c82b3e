#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <iterator>
#include <map>
#include <optional>
#include <sstream>
#include <unordered_map>

#include "interchange/descriptor_types.h"
#include "interchange/tiled_conversion.h"
#include "runtime/base/nearest.h"
#include "state/object_limits.h"

namespace {

// Far beyond any screen, and safe to add a size to.
constexpr double kCoordinateLimit = 1e8;
// Ids from here on are given to objects without one (a map written by hand).
constexpr int64_t kNoId = int64_t{1} << 62;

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
    return std::tolower(static_cast<unsigned char>(x)) ==
           std::tolower(static_cast<unsigned char>(y));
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

// The map's tilesets and tiles by number, made once per map: a map may hold as many tiles,
// tilesets and objects as its bytes allow, and looking each object's tile up by going
// through them all would take time growing with their product.
class TileIndex {
 public:
  explicit TileIndex(const TiledMap& map) {
    // By first gid; of tilesets with the same first gid, the first in the map.
    for (const TiledTileset& tileset : map.tilesets) holders_.emplace(tileset.firstGid, &tileset);
    for (const TiledTemplate& t : map.templates) templates_.emplace(t.path, &t.tileset);
  }

  // The tile `gid` names in the tileset; of tiles with the same id, the last.
  TileLookup TileOf(const TiledTileset* tileset, uint32_t gid) const {
    TileLookup found;
    if (!tileset || tileset->firstGid > gid) return found;
    found.tileset = tileset;
    auto [at, made] = tiles_.try_emplace(tileset);
    if (made) {
      for (const TiledTile& tile : tileset->tiles) at->second[tile.id] = &tile;
    }
    const auto tile = at->second.find(int64_t{gid} - tileset->firstGid);
    if (tile != at->second.end()) found.tile = tile->second;
    return found;
  }

  // The tileset with the highest first gid not above the gid holds the tile.
  TileLookup FindTile(uint32_t gid) const {
    const auto above = holders_.upper_bound(int64_t{gid});
    return TileOf(above == holders_.begin() ? nullptr : std::prev(above)->second, gid);
  }

  const TiledTileset* TemplateTileset(const std::string& path) const {
    const auto found = templates_.find(path);
    return found == templates_.end() ? nullptr : found->second;
  }

 private:
  std::map<int64_t, const TiledTileset*> holders_;
  std::map<std::string, const TiledTileset*> templates_;
  mutable std::map<const TiledTileset*, std::unordered_map<int64_t, const TiledTile*>> tiles_;
};

std::optional<int> LayerNumber(const TiledLayer& layer) {
  std::optional<int> number;
  if (layer.name.starts_with("layer ")) number = WholeNumber(layer.name.substr(6));
  if (const TiledProperty* p = FindProperty(layer.properties, "layer"))
    number = WholeNumber(p->value);
  if (number && (*number < 0 || *number > kMaxLayer)) return std::nullopt;
  return number;
}

std::string ObjectLabel(const TiledObject& o) { return "object " + std::to_string(o.id); }

std::string LayerLabel(const TiledLayer& layer) {
  return (layer.kind == "group" ? "group layer " : "layer ") + std::to_string(layer.id) + " ('" +
         layer.name + "')";
}

std::string NumberText(double value) {
  std::ostringstream text;
  text << value;
  return text.str();
}

// How Tiled shows a layer, which a world has no place for: one line each.
void NoteLayerLook(const TiledLayer& layer, std::vector<std::string>& notes) {
  const std::string label = LayerLabel(layer);
  if (layer.offsetX != 0 || layer.offsetY != 0)
    notes.push_back(label + ": offset (" + NumberText(layer.offsetX) + ", " +
                    NumberText(layer.offsetY) + ") is not kept");
  if (layer.parallaxX != 1 || layer.parallaxY != 1)
    notes.push_back(label + ": parallax factor (" + NumberText(layer.parallaxX) + ", " +
                    NumberText(layer.parallaxY) + ") is not kept");
  if (layer.opacity != 1)
    notes.push_back(label + ": opacity " + NumberText(layer.opacity) + " is not kept");
  if (!layer.tint.empty()) notes.push_back(label + ": tint " + layer.tint + " is not kept");
  if (!layer.visible)
    notes.push_back(label + ": hidden; hidden is not kept: its objects come in shown");
  if (layer.tooDeep)
    notes.push_back(label + ": nested deeper than " + std::to_string(kDeepestGroup) +
                    " groups: its layers are not read");
}

// A size kept in a property by the export, while the object has not been resized since.
int KeptSize(const TiledObject& o, const char* name, int size, int pictureSize) {
  const TiledProperty* kept = FindProperty(o.properties, name);
  if (!kept || size != pictureSize) return size;
  return WholeNumber(kept->value).value_or(size);
}

// A value a world file can hold: a number, and not beyond any screen.
bool Placeable(double value) { return std::isfinite(value) && std::abs(value) <= kCoordinateLimit; }

// The world record of one tile object, or nothing (with a note) when it cannot be one.
std::optional<WorldRecord> RecordOf(const TiledObject& o, int layer, const TileIndex& map,
                                    const std::vector<CatalogueType>& types,
                                    std::vector<std::string>& notes) {
  if (!o.templateError.empty()) {
    notes.push_back(ObjectLabel(o) + ": template '" + o.templatePath + "': " + o.templateError +
                    ": skipped");
    return std::nullopt;
  }
  if (!o.shape.empty()) {
    notes.push_back(ObjectLabel(o) + ": a " + o.shape + " object, not a tile: skipped");
    return std::nullopt;
  }
  if (o.gid == 0) {
    notes.push_back(ObjectLabel(o) +
                    (o.templatePath.empty() ? ": a rectangle" : ": a template instance") +
                    ", not a tile: skipped");
    return std::nullopt;
  }
  const uint32_t gid = o.gid & ~kTiledFlipBits;
  const TileLookup found = o.templateTileset.empty()
                               ? map.FindTile(gid)
                               : map.TileOf(map.TemplateTileset(o.templateTileset), gid);
  if (!found.tile) {
    notes.push_back(ObjectLabel(o) + ": gid " + std::to_string(gid) + " is no tile of the " +
                    (o.templateTileset.empty() ? "map's tilesets" : "template's tileset") +
                    ": skipped");
    return std::nullopt;
  }
  const std::optional<int> type = TypeOfTile(*found.tile, types);
  if (!type) {
    notes.push_back(ObjectLabel(o) + ": tile " + std::to_string(found.tile->id) + " of tileset '" +
                    found.tileset->name + "' ('" + FileName(found.tile->image) +
                    "') matches no tile type: skipped");
    return std::nullopt;
  }
  const std::pair<const char*, double> values[] = {
      {"x", o.x}, {"y", o.y}, {"width", o.width}, {"height", o.height}};
  for (const auto& [name, value] : values) {
    if (!Placeable(value)) {
      notes.push_back(ObjectLabel(o) + ": " + name + " " + NumberText(value) +
                      " is no number a world holds (from -1e+08 to 1e+08): skipped");
      return std::nullopt;
    }
  }
  if (!Placeable(o.y - o.height)) {
    notes.push_back(ObjectLabel(o) + ": its top edge lies beyond -1e+08 to 1e+08: skipped");
    return std::nullopt;
  }
  if (gid != o.gid) notes.push_back(ObjectLabel(o) + ": flipped; flips are not kept");
  if (o.rotation != 0) notes.push_back(ObjectLabel(o) + ": turned; turns are not kept");
  if (!o.visible)
    notes.push_back(ObjectLabel(o) + ": hidden; hidden is not kept: it comes in shown");
  for (const TiledProperty& p : o.properties) {
    if (p.name != kKeptWidth && p.name != kKeptHeight)
      notes.push_back(ObjectLabel(o) + ": property '" + p.name + "' is not kept");
  }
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

std::string TileLabel(const TiledTileset& tileset, const TiledTile& tile, const CatalogueType& t) {
  return "tileset '" + tileset.name + "', tile " + std::to_string(tile.id) + " (" + t.name + ")";
}

// The descriptor as a class value: each field whose value is not the one the descriptor
// file gives, and was changed in this map since the export (`exported`, the fields as the
// export wrote them), is an edit for the file; every other difference is named.
void NoteDescriptorMembers(const TiledTileset& tileset, const TiledTile& tile, int type,
                           const CatalogueType& t, const TiledProperty& given,
                           const std::vector<TiledProperty>& exported,
                           std::vector<DescriptorEdit>& edits, std::vector<std::string>& notes) {
  const std::vector<TiledProperty> read = DescriptorFieldsAsRead(t.descriptor);
  const std::string label = TileLabel(tileset, tile, t);
  for (const TiledProperty& member : given.members) {
    const TiledProperty* written = FindProperty(read, member.name);
    if (written && SameShownValue(*written, member.value)) continue;
    const std::string is = label + ": descriptor field '" + member.name + "' is '" + member.value +
                           "'";
    std::string why;
    const std::optional<std::string> text = DescriptorTextOf(member, why);
    if (!written || !text) {
      notes.push_back(is + ": not kept (" + why + ")");
      continue;
    }
    if (exported.empty()) {
      notes.push_back(is + ", the descriptor's is '" + written->value +
                      "': not kept (the map does not say what the export wrote; export it "
                      "again to edit descriptors in Tiled)");
      continue;
    }
    const TiledProperty* before = FindProperty(exported, member.name);
    if (before && SameShownValue(*before, member.value)) {
      notes.push_back(is + " as exported, the descriptor file now gives '" + written->value +
                      "': the file's value is kept");
      continue;
    }
    edits.push_back({type, member.name, *text, written->value, member.value, label});
  }
}

// Two tiles of one type (in two tilesets) that change a field to different values: neither
// is taken, and both are named.
void DropDisagreeingEdits(std::vector<DescriptorEdit>& edits, std::vector<std::string>& notes) {
  std::vector<DescriptorEdit> kept;
  for (const DescriptorEdit& edit : edits) {
    bool disagree = false, again = false;
    for (const DescriptorEdit& other : edits) {
      if (other.type != edit.type || other.key != edit.key) continue;
      if (other.value != edit.value) disagree = true;
    }
    for (const DescriptorEdit& k : kept)
      if (k.type == edit.type && k.key == edit.key) again = true;
    if (disagree) {
      notes.push_back(edit.where + ": descriptor field '" + edit.key + "' is '" + edit.value +
                      "', another tile of the type gives another value: not kept");
    } else if (!again) {
      kept.push_back(edit);
    }
  }
  edits = kept;
}

// Tile properties are shown for the type's descriptor: a field of the descriptor changed in
// Tiled is an edit for the descriptor file; any other property that differs is named.
void NoteTilesetProperties(const TiledTileset& tileset, const std::vector<CatalogueType>& types,
                           std::vector<DescriptorEdit>& edits, std::vector<std::string>& notes) {
  for (const TiledTile& tile : tileset.tiles) {
    const std::optional<int> type = TypeOfTile(tile, types);
    if (!type) continue;
    const CatalogueType& t = types[*type];
    std::vector<TiledProperty> exported;
    if (const TiledProperty* record = FindProperty(tile.properties, kExportedDescriptorProperty))
      exported = ReadExportedDescriptorText(record->value);
    for (const TiledProperty& p : tile.properties) {
      if (p.name == "type" || p.name == kExportedDescriptorProperty) continue;
      // Tiled without the project keeps a class value as a class of no type, or, when it
      // holds no field, as empty text.
      if (p.name == kDescriptorProperty && (p.type == "class" || p.value.empty())) {
        NoteDescriptorMembers(tileset, tile, *type, t, p, exported, edits, notes);
        continue;
      }
      const std::string* described = nullptr;
      for (const auto& [key, value] : t.descriptor) {
        if (key == p.name) described = &value;
      }
      if (described && *described == p.value) continue;
      notes.push_back("tileset '" + tileset.name + "', tile " + std::to_string(tile.id) + " (" +
                      t.name + "): property '" + p.name + "' is '" + p.value + "', " +
                      (described ? "the descriptor's is '" + *described + "'"
                                 : std::string("the descriptor has none")) +
                      ": not kept (the type's descriptor file counts)");
    }
  }
}

struct Placed {
  int64_t anchor = 0;  // the id of the object it is placed at
  int64_t step = 0;    // before (negative) or after (positive) that object; 0 is the object
  size_t met = 0;      // in the map's order, for ties
  int64_t id = 0;
  WorldRecord record;
};

// Which of the ids, in their order, form the longest run that rises: the objects that kept
// their order in the layer. Among runs of that length, the one ending lowest.
std::vector<bool> RisingRun(const std::vector<int64_t>& ids) {
  std::vector<size_t> tails;
  std::vector<size_t> before(ids.size(), SIZE_MAX);
  for (size_t k = 0; k < ids.size(); ++k) {
    const auto at = std::lower_bound(tails.begin(), tails.end(), ids[k],
                                     [&ids](size_t t, int64_t id) { return ids[t] < id; });
    if (at != tails.begin()) before[k] = *(at - 1);
    if (at == tails.end()) tails.push_back(k);
    else *at = k;
  }
  std::vector<bool> kept(ids.size(), false);
  for (size_t k = tails.empty() ? SIZE_MAX : tails.back(); k != SIZE_MAX; k = before[k])
    kept[k] = true;
  return kept;
}

// Objects that kept their order in the layer keep the places their ids give; each other one
// (duplicated, pasted between, raised or lowered in Tiled) goes right after the object before
// it in the layer, or right before the layer's first kept object when none is before it.
void PlaceLayer(std::vector<Placed>& mine) {
  std::vector<int64_t> ids;
  for (const Placed& p : mine) ids.push_back(p.id);
  const std::vector<bool> kept = RisingRun(ids);
  size_t first = 0;
  while (first < mine.size() && !kept[first]) ++first;
  int64_t anchor = first < mine.size() ? mine[first].id : 0;
  int64_t step = -static_cast<int64_t>(first);
  for (size_t k = 0; k < mine.size(); ++k) {
    if (kept[k]) anchor = mine[k].id, step = 0;
    mine[k].anchor = anchor;
    mine[k].step = step++;
  }
}

void ReadObjectLayer(const TiledLayer& layer, const TileIndex& map,
                     const std::vector<CatalogueType>& types, WorldFromMap& world,
                     std::vector<Placed>& placed) {
  const std::optional<int> number = LayerNumber(layer);
  std::vector<Placed> mine;
  if (!number && !layer.objects.empty()) {
    world.notes.push_back(LayerLabel(layer) + ": not named 'layer N' (N from 0 to " +
                          std::to_string(kMaxLayer) + "): its " +
                          std::to_string(layer.objects.size()) +
                          (layer.objects.size() == 1 ? " object is" : " objects are") + " skipped");
  }
  for (const TiledObject& o : layer.objects) {
    if (o.shape.empty() && o.gid != 0) world.tileObjects += 1;
    if (!number) continue;
    if (std::optional<WorldRecord> r = RecordOf(o, *number, map, types, world.notes)) {
      const size_t met = placed.size() + mine.size();
      // Objects without an id (a map written by hand) follow all others in the map's order.
      mine.push_back({0, 0, met, o.id > 0 ? o.id : kNoId + static_cast<int64_t>(met), *r});
    }
  }
  PlaceLayer(mine);
  placed.insert(placed.end(), mine.begin(), mine.end());
}

}  // namespace

WorldFromMap WorldFromTiledMap(const TiledMap& map, const std::vector<CatalogueType>& types,
                               size_t tableSize) {
  WorldFromMap world;
  for (const TiledTileset& tileset : map.tilesets)
    NoteTilesetProperties(tileset, types, world.descriptorEdits, world.notes);
  for (const TiledTemplate& t : map.templates) {
    if (t.hasTileset) NoteTilesetProperties(t.tileset, types, world.descriptorEdits, world.notes);
  }
  DropDisagreeingEdits(world.descriptorEdits, world.notes);
  std::vector<Placed> placed;
  const TileIndex tiles(map);
  for (const TiledLayer& layer : map.layers) {
    NoteLayerLook(layer, world.notes);
    if (layer.kind == "group") continue;
    if (layer.kind != "objectgroup") {
      world.notes.push_back(LayerLabel(layer) + ": a " + layer.kind +
                            ", not an object layer: skipped");
      continue;
    }
    ReadObjectLayer(layer, tiles, types, world, placed);
  }
  std::stable_sort(placed.begin(), placed.end(), [](const Placed& a, const Placed& b) {
    if (a.anchor != b.anchor) return a.anchor < b.anchor;
    return a.step != b.step ? a.step < b.step : a.met < b.met;
  });
  for (const Placed& p : placed) {
    world.records.push_back(p.record);
    world.ids.push_back(p.id);
  }
  if (world.records.size() > tableSize) {
    const size_t beyond = world.records.size() - tableSize;
    world.notes.push_back("objects " + std::to_string(tableSize + 1) + " to " +
                          std::to_string(world.records.size()) + " (" + std::to_string(beyond) +
                          ") lie beyond the data set's object table of " +
                          std::to_string(tableSize) + ": skipped");
    world.records.resize(tableSize);
    world.ids.resize(tableSize);
  }
  return world;
}
