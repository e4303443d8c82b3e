// TMX, Tiled's XML map format, through pugixml.
#include <pugixml.hpp>

#include <algorithm>
#include <sstream>

#include "interchange/tiled_formats.h"
#include "interchange/tiled_read_limit.h"

namespace {

// Class values hold properties of their own; nesting deeper than JSON may is not followed, so
// that no map takes the reader deeper than that.
std::vector<TiledProperty> ReadProperties(const pugi::xml_node& owner, int depth = 0) {
  std::vector<TiledProperty> properties;
  // pugixml gives an empty range when the owner has no <properties> child, so such an owner yields
  // an empty list.
  for (pugi::xml_node p : owner.child("properties").children("property")) {
    TiledProperty property;
    property.name = p.attribute("name").as_string();
    // A missing type attribute means a string, as WriteProperties leaves that type unwritten.
    property.type = p.attribute("type").as_string("string");
    // Text with line breaks is kept as the element's text rather than an attribute.
    property.value = p.attribute("value") ? p.attribute("value").as_string() : p.text().as_string();
    property.propertyType = p.attribute("propertytype").as_string();
    // Charged before its members, which charge themselves.
    if (!ChargeTiled(TiledCost(property))) break;
    // A class at depth kDeepestJson is still kept, but with no members.
    if (property.type == "class" && depth < kDeepestJson)
      property.members = ReadProperties(p, depth + 1);
    properties.push_back(std::move(property));
  }
  // A list cut short by a failed charge is returned as it stands; the spent allowance turns into
  // the refusal only once the whole reading returns to ReadWithinLimit.
  return properties;
}

// Reads the tileset's own fields and tiles; firstGid and source are left to the caller, so the
// same reading serves an inline tileset and a tileset file read on its own.
void ReadTilesetNode(const pugi::xml_node& node, TiledTileset& tileset) {
  tileset.name = node.attribute("name").as_string();
  tileset.tileWidth = node.attribute("tilewidth").as_int();
  tileset.tileHeight = node.attribute("tileheight").as_int();
  for (pugi::xml_node t : node.children("tile")) {
    TiledTile tile;
    tile.id = t.attribute("id").as_int(-1);
    // The type attribute is taken when present; the class attribute is read only in its absence.
    tile.type = t.attribute("type") ? t.attribute("type").as_string()
                                    : t.attribute("class").as_string();
    pugi::xml_node image = t.child("image");
    tile.image = image.attribute("source").as_string();
    tile.width = image.attribute("width").as_int();
    tile.height = image.attribute("height").as_int();
    // The tile is charged before its properties, which charge themselves; once a charge fails,
    // this tile and all later ones are dropped.
    if (!ChargeTiled(TiledCost(tile))) break;
    tile.properties = ReadProperties(t);
    tileset.tiles.push_back(std::move(tile));
  }
}

// The first of these children the object has names its shape; a rectangle or tile object has none
// and gives the empty string, which leaves any template shape in place.
std::string ShapeOf(const pugi::xml_node& object) {
  for (const char* shape : {"text", "ellipse", "point", "polygon", "polyline"}) {
    if (object.child(shape)) return shape;
  }
  return "";
}

// The values the object names, over those it already has (from its template).
void ReadObjectFields(const pugi::xml_node& o, TiledObject& object) {
  // Each field is set only when its attribute is present, so an instance keeps its template's
  // value for every attribute it leaves out.
  if (pugi::xml_attribute a = o.attribute("id")) object.id = a.as_llong();
  if (pugi::xml_attribute a = o.attribute("gid")) {
    object.gid = a.as_uint();
    object.templateTileset.clear();  // an instance's own gid counts in the map's tilesets
  }
  if (pugi::xml_attribute a = o.attribute("x")) object.x = a.as_double();
  if (pugi::xml_attribute a = o.attribute("y")) object.y = a.as_double();
  // As Tiled reads an instance: its own size counts only when it has both sides.
  const double width = o.attribute("width").as_double();
  const double height = o.attribute("height").as_double();
  // Example: an instance of a 32 by 32 template with width="64" and no height keeps 32 by 32;
  // without a template the sides become 64 and 0.
  if (object.templatePath.empty() || (width > 0 && height > 0)) {
    object.width = width;
    object.height = height;
  }
  if (pugi::xml_attribute a = o.attribute("rotation")) object.rotation = a.as_double();
  // Only an attribute present and reading as zero hides the object; without one the earlier value
  // stands.
  if (pugi::xml_attribute a = o.attribute("visible")) object.visible = a.as_int(1) != 0;
  const std::string shape = ShapeOf(o);
  if (!shape.empty()) object.shape = shape;
  MergeProperties(object.properties, ReadProperties(o));
}

void ReadObjectGroup(const pugi::xml_node& node, TiledLayer& layer, MapReading& reading) {
  for (pugi::xml_node o : node.children("object")) {
    TiledObject object;
    object.id = o.attribute("id").as_llong();
    const std::string used = o.attribute("template").as_string();
    // The template fills the object first, so the attributes ReadObjectFields reads afterwards
    // take precedence over it.
    if (!used.empty())
      StartFromTemplate(reading.folder, reading.readFile, used, reading.map, object);
    // What the template gave, and the object itself; its own properties charge themselves.
    if (!ChargeTiled(TiledCost(object))) break;
    ReadObjectFields(o, object);
    // A failed charge above ends this group: that object and every later one in it are not kept.
    layer.objects.push_back(std::move(object));
  }
}

void ReadLayerLook(const pugi::xml_node& node, TiledLayer& layer) {
  layer.id = node.attribute("id").as_llong();
  layer.name = node.attribute("name").as_string();
  layer.offsetX = node.attribute("offsetx").as_double();
  layer.offsetY = node.attribute("offsety").as_double();
  // Parallax and opacity default to 1, the unchanged look, so a layer that leaves them out draws
  // no note about them when converted to a world.
  layer.parallaxX = node.attribute("parallaxx").as_double(1);
  layer.parallaxY = node.attribute("parallaxy").as_double(1);
  layer.opacity = node.attribute("opacity").as_double(1);
  layer.tint = node.attribute("tintcolor").as_string();
  layer.visible = node.attribute("visible").as_int(1) != 0;
  layer.properties = ReadProperties(node);
}

// Group layers are flattened: their layers keep their place in the stack. The depth is
// checked before each step down, so that no map takes the reader deeper than that.
void ReadLayers(const pugi::xml_node& parent, MapReading& reading, int depth) {
  // Children are walked in document order, the stacking order the flat list keeps; other elements,
  // such as properties and tilesets, are passed over.
  for (pugi::xml_node node : parent.children()) {
    const std::string kind = node.name();
    if (kind != "group" && kind != "objectgroup" && kind != "layer" && kind != "imagelayer")
      continue;
    // Each layer is charged from its name before it is read. After one failed charge every outer
    // level stops at its own next charge, since a spent allowance refuses every later one.
    if (!ChargeTiled(2 * sizeof(TiledLayer) +
                     TiledCost(std::string(node.attribute("name").as_string()))))
      return;
    TiledLayer layer;
    ReadLayerLook(node, layer);
    // TMX calls tile layers "layer"; they are stored as "tilelayer", the name Tiled's JSON gives
    // them.
    layer.kind = kind == "layer" ? "tilelayer" : kind;
    if (kind == "group") {
      // Groups at depths 0 to kDeepestGroup minus 1 have their children read; a group at depth
      // kDeepestGroup is still listed, with tooDeep set so its lost layers can be named.
      layer.tooDeep = depth >= kDeepestGroup;
      // The group goes into the list before its children, so they follow it in the stack.
      reading.map.layers.push_back(std::move(layer));
      if (depth < kDeepestGroup) ReadLayers(node, reading, depth + 1);
      continue;
    }
    // Only object groups have their contents read; tile and image layers keep just their look.
    if (kind == "objectgroup") ReadObjectGroup(node, layer, reading);
    reading.map.layers.push_back(std::move(layer));
  }
}

bool ReadTilesetElement(const pugi::xml_node& node, const std::string& folder,
                        TiledFileReader readFile, TiledTileset& tileset, std::string& error) {
  // firstgid defaults to 1 when absent.
  tileset.firstGid = node.attribute("firstgid").as_llong(1);
  tileset.source = node.attribute("source").as_string();
  // The charge comes before any external file is read, so a map naming many tilesets is refused
  // before loading them.
  if (!ChargeTiled(2 * sizeof(TiledTileset) + TiledCost(tileset.source))) {
    error = TiledLimitText();
    return false;
  }
  // A source attribute means an external tileset: LoadExternalTileset reads it through `readFile`,
  // and the element's own children are not read.
  if (!tileset.source.empty()) return LoadExternalTileset(folder, readFile, tileset, error);
  ReadTilesetNode(node, tileset);
  return true;
}

void WriteProperties(pugi::xml_node owner, const std::vector<TiledProperty>& properties) {
  // No empty <properties> element is written for an owner without properties.
  if (properties.empty()) return;
  pugi::xml_node list = owner.append_child("properties");
  for (const TiledProperty& p : properties) {
    pugi::xml_node node = list.append_child("property");
    node.append_attribute("name") = p.name.c_str();
    // string is the type a missing attribute means when read back, so it is left unwritten.
    if (p.type != "string") node.append_attribute("type") = p.type.c_str();
    if (!p.propertyType.empty()) node.append_attribute("propertytype") = p.propertyType.c_str();
    // A class property holds its members as nested properties and has no value attribute.
    if (p.type == "class") {
      WriteProperties(node, p.members);
    } else {
      node.append_attribute("value") = p.value.c_str();
    }
  }
}

void WriteTileset(pugi::xml_node map, const TiledTileset& tileset) {
  pugi::xml_node node = map.append_child("tileset");
  node.append_attribute("firstgid") = static_cast<long long>(tileset.firstGid);
  node.append_attribute("name") = tileset.name.c_str();
  node.append_attribute("tilewidth") = tileset.tileWidth;
  node.append_attribute("tileheight") = tileset.tileHeight;
  node.append_attribute("tilecount") = static_cast<int>(tileset.tiles.size());
  // Each tileset is written as an image collection: columns 0 and a 1 by 1 grid, each tile naming
  // its own image and size.
  node.append_attribute("columns") = 0;
  pugi::xml_node grid = node.append_child("grid");
  grid.append_attribute("orientation") = "orthogonal";
  grid.append_attribute("width") = 1;
  grid.append_attribute("height") = 1;
  for (const TiledTile& tile : tileset.tiles) {
    pugi::xml_node t = node.append_child("tile");
    t.append_attribute("id") = tile.id;
    if (!tile.type.empty()) t.append_attribute("type") = tile.type.c_str();
    WriteProperties(t, tile.properties);
    pugi::xml_node image = t.append_child("image");
    image.append_attribute("width") = tile.width;
    image.append_attribute("height") = tile.height;
    image.append_attribute("source") = tile.image.c_str();
    // The tileset's transparent colour is repeated on every tile's image.
    if (!tileset.transparentColour.empty())
      image.append_attribute("trans") = tileset.transparentColour.c_str();
  }
}

void WriteObjectLayer(pugi::xml_node map, const TiledLayer& layer) {
  pugi::xml_node node = map.append_child("objectgroup");
  node.append_attribute("id") = static_cast<long long>(layer.id);
  node.append_attribute("name") = layer.name.c_str();
  // The order in the layer is the order objects are updated and drawn in.
  node.append_attribute("draworder") = "index";
  WriteProperties(node, layer.properties);
  // Only the id, name, gid, position, size and properties are written; shape, rotation and
  // visibility are not.
  for (const TiledObject& o : layer.objects) {
    pugi::xml_node object = node.append_child("object");
    object.append_attribute("id") = static_cast<long long>(o.id);
    if (!o.name.empty()) object.append_attribute("name") = o.name.c_str();
    object.append_attribute("gid") = o.gid;
    object.append_attribute("x") = o.x;
    object.append_attribute("y") = o.y;
    object.append_attribute("width") = o.width;
    object.append_attribute("height") = o.height;
    WriteProperties(object, o.properties);
  }
}

int64_t NextObjectId(const TiledMap& map) {
  // One past the highest object id in any layer, at least 1. Example: ids 3 and 7 give 8; a map
  // with no objects gives 1.
  int64_t next = 1;
  for (const TiledLayer& layer : map.layers) {
    for (const TiledObject& o : layer.objects) next = std::max(next, o.id + 1);
  }
  return next;
}

int64_t NextLayerId(const TiledMap& map) {
  // One past the highest layer id, at least 1, as with objects.
  int64_t next = 1;
  for (const TiledLayer& layer : map.layers) next = std::max(next, layer.id + 1);
  return next;
}

// Declared ahead so that ReadTmxMap, outside this namespace, can run it within ReadWithinLimit.
bool ReadTmxMapBounded(const std::string& text, const std::string& folder, TiledFileReader readFile,
                       TiledMap& map, std::string& error);

}  // namespace

bool ReadTilesetText(const std::string& text, TiledTileset& tileset, std::string& error) {
  // Text whose first byte past leading spaces is "{" is read as JSON; anything else, empty text
  // included, goes to the XML parser.
  const size_t first = text.find_first_not_of(" \t\r\n");
  if (first != std::string::npos && text[first] == '{') {
    return ReadTiledJsonTileset(text, tileset, error);
  }
  // The parse tree is charged from the text's "<" and "=" counts before pugixml builds it, so text
  // that would grow a huge tree is refused first.
  if (!ChargeTiled(XmlTreeCost(text))) {
    error = TiledLimitText();
    return false;
  }
  pugi::xml_document doc;
  pugi::xml_parse_result parsed = doc.load_buffer(text.data(), text.size());
  if (!parsed) {
    error = std::string("not XML (") + parsed.description() + ")";
    return false;
  }
  pugi::xml_node node = doc.child("tileset");
  if (!node) {
    error = "no <tileset> element";
    return false;
  }
  ReadTilesetNode(node, tileset);
  return true;
}

bool ReadTmxTemplate(const std::string& text, const std::string& folder, TiledFileReader readFile,
                     TiledTemplate& found, std::string& error) {
  if (!ChargeTiled(XmlTreeCost(text))) {
    error = TiledLimitText();
    return false;
  }
  pugi::xml_document doc;
  pugi::xml_parse_result parsed = doc.load_buffer(text.data(), text.size());
  if (!parsed) {
    error = std::string("not XML (") + parsed.description() + ")";
    return false;
  }
  pugi::xml_node root = doc.child("template");
  // On a missing <template> root, pugixml gives a null node whose children are null too, so this
  // one test covers both a missing root and a missing object.
  if (!root.child("object")) {
    error = "no <template> element with an <object>";
    return false;
  }
  // A template's tileset is read like a map's, external file included, and kept in found.tileset
  // rather than among the map's tilesets.
  if (pugi::xml_node tileset = root.child("tileset")) {
    found.hasTileset = true;
    if (!ReadTilesetElement(tileset, folder, readFile, found.tileset, error)) return false;
  }
  ReadObjectFields(root.child("object"), found.object);
  // An instance takes its id from its own element, never from the template.
  found.object.id = 0;
  return true;
}

bool ReadTmxMap(const std::string& text, const std::string& folder, TiledFileReader readFile,
                TiledMap& map, std::string& error) {
  // Only a map reading opens a limit, allowed in proportion to the map text's size; tileset and
  // template readers charge whichever limit is active, and no charge is refused when none is.
  return ReadWithinLimit(text.size(), error,
                         [&] { return ReadTmxMapBounded(text, folder, readFile, map, error); });
}

namespace {

bool ReadTmxMapBounded(const std::string& text, const std::string& folder, TiledFileReader readFile,
                       TiledMap& map, std::string& error) {
  // The error stays empty here: ReadWithinLimit finds the allowance spent and fills it from
  // TiledLimitText.
  if (!ChargeTiled(XmlTreeCost(text))) return false;
  pugi::xml_document doc;
  pugi::xml_parse_result parsed = doc.load_buffer(text.data(), text.size());
  if (!parsed) {
    // The byte offset is pugixml's count from the start of the text.
    error = std::string("not a TMX map: ") + parsed.description() + " at byte " +
            std::to_string(parsed.offset);
    return false;
  }
  pugi::xml_node root = doc.child("map");
  if (!root) {
    error = "not a TMX map: no <map> element";
    return false;
  }
  map.width = root.attribute("width").as_int();
  map.height = root.attribute("height").as_int();
  map.tileWidth = root.attribute("tilewidth").as_int();
  map.tileHeight = root.attribute("tileheight").as_int();
  map.properties = ReadProperties(root);
  for (pugi::xml_node node : root.children("tileset")) {
    TiledTileset tileset;
    // The first tileset that cannot be read refuses the whole map with its error, while a failed
    // layer or object charge only cuts the reading short.
    if (!ReadTilesetElement(node, folder, readFile, tileset, error)) return false;
    map.tilesets.push_back(std::move(tileset));
  }
  // The layer readers get the folder, file reader and map together, so objects that name templates
  // can have them read.
  MapReading reading{folder, readFile, map};
  ReadLayers(root, reading, 0);
  return true;
}

}  // namespace

std::string WriteTmxMap(const TiledMap& map) {
  pugi::xml_document doc;
  pugi::xml_node declaration = doc.append_child(pugi::node_declaration);
  declaration.append_attribute("version") = "1.0";
  declaration.append_attribute("encoding") = "UTF-8";
  pugi::xml_node root = doc.append_child("map");
  // The map is always written as finite and orthogonal, drawn right-down, whatever it was read as.
  root.append_attribute("version") = "1.8";
  root.append_attribute("orientation") = "orthogonal";
  root.append_attribute("renderorder") = "right-down";
  root.append_attribute("width") = map.width;
  root.append_attribute("height") = map.height;
  root.append_attribute("tilewidth") = map.tileWidth;
  root.append_attribute("tileheight") = map.tileHeight;
  root.append_attribute("infinite") = 0;
  root.append_attribute("nextlayerid") = static_cast<long long>(NextLayerId(map));
  root.append_attribute("nextobjectid") = static_cast<long long>(NextObjectId(map));
  WriteProperties(root, map.properties);
  for (const TiledTileset& tileset : map.tilesets) WriteTileset(root, tileset);
  // Every layer is written as an object group, whatever its kind.
  for (const TiledLayer& layer : map.layers) WriteObjectLayer(root, layer);
  std::ostringstream out;
  // Indented by one space, as UTF-8.
  doc.save(out, " ", pugi::format_indent, pugi::encoding_utf8);
  return out.str();
}
