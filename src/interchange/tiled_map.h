#pragma once
// A Tiled map as far as orbix reads and writes one: tilesets of single-image tiles and
// object layers of tile objects. What else a map holds is kept only so far as it must be
// reported (the kind of a layer or an object that is not taken over).
#include <cstdint>
#include <string>
#include <vector>

struct TiledProperty {
  std::string name;
  std::string type = "string";  // as Tiled names property types
  std::string value;
  std::string propertyType = "";  // the project's enum or class it is of, when it is of one
  std::vector<TiledProperty> members = {};  // a class value's own values; written only
};

struct TiledTile {
  int id = 0;
  std::string type;   // the tile's own type (class) attribute, when set
  std::string image;  // as written, relative to the file that holds the tileset
  int width = 0;
  int height = 0;
  std::vector<TiledProperty> properties;
};

struct TiledTileset {
  int64_t firstGid = 1;
  std::string name;
  std::string source;  // an external tileset file as the map names it, else empty
  int tileWidth = 0;
  int tileHeight = 0;
  std::string transparentColour;  // "rrggbb" drawn as transparent in every image, or empty
  std::vector<TiledTile> tiles;
};

struct TiledObject {
  int64_t id = 0;
  std::string name;  // written for Tiled to show; a world keeps none
  uint32_t gid = 0;  // with Tiled's flip bits as stored
  double x = 0;
  double y = 0;
  double width = 0;
  double height = 0;
  double rotation = 0;
  std::string shape;  // "" for a tile object or a rectangle; "text", "ellipse", "point", ...
  bool visible = true;
  std::string templatePath;   // the template it is an instance of, as the map names it
  std::string templateError;  // why that template could not be used; empty when it could
  // Set when the gid comes from the template, whose own tileset it then counts in: the
  // template's path, as TiledMap::templates holds it.
  std::string templateTileset;
  std::vector<TiledProperty> properties;
};

// A template file (.tx or .tj): an object that instances start from, with the tileset its
// gid counts in.
struct TiledTemplate {
  std::string path;   // joined to the folder of the map
  std::string error;  // why it cannot be used; empty when it can
  TiledObject object;
  bool hasTileset = false;
  TiledTileset tileset;
};

struct TiledLayer {
  int64_t id = 0;
  std::string name;
  // "objectgroup"; "group" for a group layer, which holds no objects (its layers follow it
  // in the list); or the kind of a layer not taken over.
  std::string kind = "objectgroup";
  // How Tiled shows the layer, none of which a world keeps.
  double offsetX = 0;
  double offsetY = 0;
  double parallaxX = 1;
  double parallaxY = 1;
  double opacity = 1;
  std::string tint;  // as written, empty when none
  bool visible = true;
  bool tooDeep = false;  // a group whose layers lie too deep to be read
  std::vector<TiledProperty> properties;
  std::vector<TiledObject> objects;
};

// Group layers nested deeper than this are not followed.
inline constexpr int kDeepestGroup = 64;

struct TiledMap {
  int width = 0;  // in tiles
  int height = 0;
  int tileWidth = 0;
  int tileHeight = 0;
  std::vector<TiledTileset> tilesets;
  std::vector<TiledLayer> layers;        // group layers flattened, bottom first
  std::vector<TiledTemplate> templates;  // each template the objects name, read once
  std::vector<TiledProperty> properties;
};

// The map property that names the world file a map was exported from, relative to the map.
inline constexpr const char* kLevelProperty = "orbix level";

// Tiled keeps an object's flips (and a hexagonal turn) in the top bits of its gid.
inline constexpr uint32_t kTiledFlipBits = 0xF0000000u;

// Reads a file a map refers to (an external tileset or a template), by the path as resolved
// against the folder of the file that names it; false with a short reason when it cannot.
using TiledFileReader = bool (*)(const std::string& path, std::string& text, std::string& why);
