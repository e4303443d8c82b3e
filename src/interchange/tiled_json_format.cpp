// Tiled's JSON map format, through nlohmann::json.
#include <nlohmann/json.hpp>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>
#include <type_traits>

#include "interchange/tiled_formats.h"
#include "interchange/tiled_read_limit.h"

using nlohmann::json;

namespace {

// A number as T, or the fallback when it does not fit (a map written by hand may hold
// anything, and a float outside an integer's range must not be converted).
template <typename T>
T NumberAs(const json& value, T fallback) {
  // Floating types take the number as it is. Integer types first check it as a double against the
  // type's range widened by one, which also turns away infinities and NaN.
  if constexpr (std::is_floating_point_v<T>) {
    return static_cast<T>(value.get<double>());
  } else {
    const double wide = value.get<double>();
    if (!std::isfinite(wide) || wide <= static_cast<double>(std::numeric_limits<T>::min()) - 1.0 ||
        wide >= static_cast<double>(std::numeric_limits<T>::max()) + 1.0)
      return fallback;
    // Numbers stored as whole values are checked exactly, since a 64-bit integer can lose digits
    // as a double.
    if (value.is_number_unsigned()) {
      const uint64_t whole = value.get<uint64_t>();
      return whole > static_cast<uint64_t>(std::numeric_limits<T>::max()) ? fallback
                                                                          : static_cast<T>(whole);
    }
    if (value.is_number_integer()) {
      const int64_t whole = value.get<int64_t>();
      if (whole < static_cast<int64_t>(std::numeric_limits<T>::min()) ||
          (whole > 0 &&
           static_cast<uint64_t>(whole) > static_cast<uint64_t>(std::numeric_limits<T>::max())))
        return fallback;
      return static_cast<T>(whole);
    }
    // What is left is a fraction within range, cut toward zero: for int, 2.7 gives 2 and -2.7
    // gives -2, while 3e9 took the fallback above.
    return static_cast<T>(wide);
  }
}

// Values of the wrong kind read as absent.
template <typename T>
T Get(const json& object, const char* key, T fallback) {
  // A non-object owner, a missing key, or a value of the wrong kind (a string where a number is
  // wanted, or the reverse) gives the fallback.
  if (!object.is_object()) return fallback;
  auto found = object.find(key);
  if (found == object.end()) return fallback;
  if constexpr (std::is_same_v<T, std::string>) {
    return found->is_string() ? found->template get<std::string>() : fallback;
  } else {
    return found->is_number() ? NumberAs<T>(*found, fallback) : fallback;
  }
}

// Returns one static empty array when the key is absent or not an array, so callers loop over
// either result without a copy or a check.
const json& Array(const json& object, const char* key) {
  static const json empty = json::array();
  if (!object.is_object()) return empty;
  auto found = object.find(key);
  return found != object.end() && found->is_array() ? *found : empty;
}

// Strings come out bare, booleans as true or false, anything else as its JSON text: 3.5 gives
// "3.5", null gives "null".
std::string ValueText(const json& value) {
  if (value.is_string()) return value.get<std::string>();
  if (value.is_boolean()) return value.get<bool>() ? "true" : "false";
  return value.dump();
}

std::vector<TiledProperty> ReadJsonProperties(const json& owner) {
  std::vector<TiledProperty> properties;
  for (const json& p : Array(owner, "properties")) {
    TiledProperty property;
    property.name = Get<std::string>(p, "name", "");
    property.type = Get<std::string>(p, "type", "string");
    if (p.is_object() && p.contains("value")) property.value = ValueText(p["value"]);
    property.propertyType = Get<std::string>(p, "propertytype", "");
    // Once the read limit refuses a property, that property and every one after it are dropped.
    if (!ChargeTiled(TiledCost(property))) break;
    // A class value is an object of its members' values.
    if (p.is_object() && p.contains("value") && p["value"].is_object()) {
      // Members come in the order items() gives them; a refused member ends the members, but the
      // property keeps those already read.
      for (const auto& [name, value] : p["value"].items()) {
        TiledProperty member;
        member.name = name;
        member.value = ValueText(value);
        if (!ChargeTiled(TiledCost(member))) break;
        property.members.push_back(std::move(member));
      }
    }
    properties.push_back(std::move(property));
  }
  return properties;
}

void ReadTilesetObject(const json& node, TiledTileset& tileset) {
  tileset.name = Get<std::string>(node, "name", "");
  tileset.tileWidth = Get<int>(node, "tilewidth", 0);
  tileset.tileHeight = Get<int>(node, "tileheight", 0);
  for (const json& t : Array(node, "tiles")) {
    TiledTile tile;
    // A missing or unusable id reads as -1; the type falls back to the tile's "class" when it has
    // no "type".
    tile.id = Get<int>(t, "id", -1);
    tile.type = Get<std::string>(t, "type", Get<std::string>(t, "class", ""));
    tile.image = Get<std::string>(t, "image", "");
    tile.width = Get<int>(t, "imagewidth", 0);
    tile.height = Get<int>(t, "imageheight", 0);
    // The tile is charged before its properties are read; a refused tile and those after it are
    // dropped.
    if (!ChargeTiled(TiledCost(tile))) break;
    tile.properties = ReadJsonProperties(t);
    tileset.tiles.push_back(std::move(tile));
  }
}

// "text" wins over all else; ellipse and point count only when true; polygon and polyline count by
// being present. Empty when none applies, and the caller then keeps the shape it had.
std::string JsonShapeOf(const json& object) {
  if (object.contains("text")) return "text";
  for (const char* shape : {"ellipse", "point"}) {
    if (object.contains(shape) && object[shape].is_boolean() && object[shape].get<bool>())
      return shape;
  }
  for (const char* shape : {"polygon", "polyline"}) {
    if (object.contains(shape)) return shape;
  }
  return "";
}

// The values the object names, over those it already has (from its template).
void ReadJsonObjectFields(const json& o, TiledObject& object) {
  if (!o.is_object()) return;
  // Each fallback is the value already held, so a key the instance omits keeps its template's
  // value.
  object.id = Get<int64_t>(o, "id", object.id);
  if (o.contains("gid")) {
    // Read as an unsigned number (0 when unusable), then cut to its low 32 bits.
    object.gid = static_cast<uint32_t>(Get<uint64_t>(o, "gid", 0));
    object.templateTileset.clear();  // an instance's own gid counts in the map's tilesets
  }
  object.x = Get<double>(o, "x", object.x);
  object.y = Get<double>(o, "y", object.y);
  // As Tiled reads an instance: its own size counts only when it has both sides.
  const double width = Get<double>(o, "width", 0);
  const double height = Get<double>(o, "height", 0);
  // Without a template the size is taken as written, 0 for a missing side; with one, only two
  // positive sides replace the template's size.
  if (object.templatePath.empty() || (width > 0 && height > 0)) {
    object.width = width;
    object.height = height;
  }
  object.rotation = Get<double>(o, "rotation", object.rotation);
  if (o.contains("visible") && o["visible"].is_boolean()) object.visible = o["visible"].get<bool>();
  const std::string shape = JsonShapeOf(o);
  if (!shape.empty()) object.shape = shape;
  MergeProperties(object.properties, ReadJsonProperties(o));
}

void ReadJsonLayerLook(const json& node, TiledLayer& layer) {
  // Where a key is absent: offsets 0, parallax 1, opacity 1, no tint; visibility stays as the
  // layer starts.
  layer.id = Get<int64_t>(node, "id", 0);
  layer.name = Get<std::string>(node, "name", "");
  layer.offsetX = Get<double>(node, "offsetx", 0);
  layer.offsetY = Get<double>(node, "offsety", 0);
  layer.parallaxX = Get<double>(node, "parallaxx", 1);
  layer.parallaxY = Get<double>(node, "parallaxy", 1);
  layer.opacity = Get<double>(node, "opacity", 1);
  layer.tint = Get<std::string>(node, "tintcolor", "");
  if (node.contains("visible") && node["visible"].is_boolean())
    layer.visible = node["visible"].get<bool>();
  layer.properties = ReadJsonProperties(node);
}

void ReadJsonLayers(const json& parent, MapReading& reading, int depth) {
  for (const json& node : Array(parent, "layers")) {
    const std::string kind = Get<std::string>(node, "type", "");
    // Each layer is charged before it is read; a refusal ends this list of layers, keeping those
    // read before it.
    if (!ChargeTiled(2 * sizeof(TiledLayer) + TiledCost(Get<std::string>(node, "name", ""))))
      return;
    TiledLayer layer;
    ReadJsonLayerLook(node, layer);
    layer.kind = kind.empty() ? "layer of no known kind" : kind;
    if (kind == "group") {
      // Checked before the step down, so that no map takes the reader deeper than this.
      layer.tooDeep = depth >= kDeepestGroup;
      // The group enters the map's flat list before its children, so a group's layers follow it in
      // file order; at kDeepestGroup it is kept without them.
      reading.map.layers.push_back(std::move(layer));
      if (depth < kDeepestGroup) ReadJsonLayers(node, reading, depth + 1);
      continue;
    }
    // Every layer that is not a group is searched for objects; one without an "objects" array
    // contributes none.
    for (const json& o : Array(node, "objects")) {
      TiledObject object;
      // The id is read first, so StartFromTemplate, which keeps it, leaves the instance's id in
      // place rather than the template's.
      object.id = Get<int64_t>(o, "id", 0);
      const std::string used = Get<std::string>(o, "template", "");
      if (!used.empty())
        StartFromTemplate(reading.folder, reading.readFile, used, reading.map, object);
      // What the template gave, and the object itself; its own properties charge themselves.
      if (!ChargeTiled(TiledCost(object))) break;
      ReadJsonObjectFields(o, object);
      layer.objects.push_back(std::move(object));
    }
    reading.map.layers.push_back(std::move(layer));
  }
}

// The deepest nesting of arrays and objects, counted on the bytes (strings skipped), so that
// nothing recursive ever meets a deeper document; stops counting past the limit.
int JsonDepth(const std::string& text) {
  // Example: [{"a":"]"}] reaches 2, the bracket inside the string not counted.
  int depth = 0;
  int deepest = 0;
  VisitJsonOutsideStrings(text, [&](char c) {
    if (c == '[' || c == '{') deepest = std::max(deepest, ++depth);
    if (c == ']' || c == '}') --depth;
    return deepest <= kDeepestJson;
  });
  return deepest;
}

json Parse(const std::string& text, std::string& error) {
  // Depth is checked first and the tree's cost charged second, both before nlohmann::json builds
  // anything.
  if (JsonDepth(text) > kDeepestJson) {
    error = "nested more than " + std::to_string(kDeepestJson) + " deep";
    return json();
  }
  if (!ChargeTiled(JsonTreeCost(text))) {
    error = TiledLimitText();
    return json();
  }
  // Parsed without exceptions, bad JSON coming back discarded. Callers detect failure by a
  // non-empty error, so the error passed in must be empty.
  json parsed = json::parse(text, nullptr, false);
  if (parsed.is_discarded()) error = "not JSON";
  else if (!parsed.is_object()) error = "not a JSON object";
  return parsed;
}

bool ReadTilesetReference(const json& node, const std::string& folder, TiledFileReader readFile,
                          TiledTileset& tileset, std::string& error) {
  tileset.firstGid = Get<int64_t>(node, "firstgid", 1);
  tileset.source = Get<std::string>(node, "source", "");
  if (!ChargeTiled(2 * sizeof(TiledTileset) + TiledCost(tileset.source))) {
    error = TiledLimitText();
    return false;
  }
  // A source names an external tileset, read through LoadExternalTileset's cache; without one, the
  // tileset's fields sit in this node.
  if (!tileset.source.empty()) return LoadExternalTileset(folder, readFile, tileset, error);
  ReadTilesetObject(node, tileset);
  return true;
}

bool ReadTiledJsonMapBounded(const std::string& text, const std::string& folder,
                             TiledFileReader readFile, TiledMap& map, std::string& error);

}  // namespace

bool ReadTiledJsonTileset(const std::string& text, TiledTileset& tileset, std::string& error) {
  json node = Parse(text, error);
  if (!error.empty()) return false;
  ReadTilesetObject(node, tileset);
  return true;
}

bool ReadTiledJsonTemplate(const std::string& text, const std::string& folder,
                           TiledFileReader readFile, TiledTemplate& found, std::string& error) {
  json root = Parse(text, error);
  if (!error.empty()) return false;
  // The tileset is optional; a "tileset" that is not an object is passed over.
  if (root.contains("tileset") && root["tileset"].is_object()) {
    found.hasTileset = true;
    if (!ReadTilesetReference(root["tileset"], folder, readFile, found.tileset, error))
      return false;
  }
  if (!root.contains("object") || !root["object"].is_object()) {
    error = "a template without an object";
    return false;
  }
  // Read over a default object; its id is set to 0, the instance's own id taking its place in
  // StartFromTemplate.
  ReadJsonObjectFields(root["object"], found.object);
  found.object.id = 0;
  return true;
}

bool ReadTiledJsonMap(const std::string& text, const std::string& folder, TiledFileReader readFile,
                      TiledMap& map, std::string& error) {
  // The whole read runs inside ReadWithinLimit, given the text's size, and returns the wrapped
  // read's result.
  return ReadWithinLimit(text.size(), error, [&] {
    return ReadTiledJsonMapBounded(text, folder, readFile, map, error);
  });
}

namespace {

bool ReadTiledJsonMapBounded(const std::string& text, const std::string& folder,
                             TiledFileReader readFile, TiledMap& map, std::string& error) {
  json root = Parse(text, error);
  if (!error.empty()) {
    error = "not a Tiled JSON map: " + error;
    return false;
  }
  // Being a JSON object is not enough: its "type" must be "map".
  if (Get<std::string>(root, "type", "") != "map") {
    error = "not a Tiled JSON map: its \"type\" is not \"map\"";
    return false;
  }
  map.width = Get<int>(root, "width", 0);
  map.height = Get<int>(root, "height", 0);
  map.tileWidth = Get<int>(root, "tilewidth", 0);
  map.tileHeight = Get<int>(root, "tileheight", 0);
  map.properties = ReadJsonProperties(root);
  // Tilesets are read in file order, and the first that cannot be read ends the whole map with its
  // reason.
  for (const json& node : Array(root, "tilesets")) {
    TiledTileset tileset;
    if (!ReadTilesetReference(node, folder, readFile, tileset, error)) return false;
    map.tilesets.push_back(std::move(tileset));
  }
  MapReading reading{folder, readFile, map};
  // Layers come last, from depth 0; once the tilesets have been read, the map is reported as read.
  ReadJsonLayers(root, reading, 0);
  return true;
}

}  // namespace
