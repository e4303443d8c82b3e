#pragma once
// A Tiled map as far as orbix reads and writes one: tilesets of single-image tiles and
// object layers of tile objects. What else a map holds is kept only so far as it must be
// reported (the kind of a layer or an object that is not taken over).
#include <cstdint>
#include <string>
#include <vector>

struct TiledProperty {
  std::string name;
  std::string type = "string";   // as Tiled names property types
  std::string value;
};

struct TiledTile {
  int id = 0;
  std::string type;    // the tile's own type (class) attribute, when set
  std::string image;   // as written, relative to the file that holds the tileset
  int width = 0;
  int height = 0;
  std::vector<TiledProperty> properties;
};

struct TiledTileset {
  int64_t firstGid = 1;
  std::string name;
  std::string source;   // an external tileset file as the map names it, else empty
  int tileWidth = 0;
  int tileHeight = 0;
  std::string transparentColour;   // "rrggbb" drawn as transparent in every image, or empty
  std::vector<TiledTile> tiles;
};

struct TiledObject {
  int64_t id = 0;
  uint32_t gid = 0;     // with Tiled's flip bits as stored
  double x = 0;
  double y = 0;
  double width = 0;
  double height = 0;
  double rotation = 0;
  std::string shape;    // "" for a tile object or a rectangle; "text", "ellipse", "point", ...
  bool fromTemplate = false;
  std::vector<TiledProperty> properties;
};

struct TiledLayer {
  int64_t id = 0;
  std::string name;
  std::string kind = "objectgroup";   // "objectgroup", or the kind of a layer not taken over
  std::vector<TiledProperty> properties;
  std::vector<TiledObject> objects;
};

struct TiledMap {
  int width = 0;        // in tiles
  int height = 0;
  int tileWidth = 0;
  int tileHeight = 0;
  std::vector<TiledTileset> tilesets;
  std::vector<TiledLayer> layers;   // group layers flattened, bottom first
};

// Tiled keeps an object's flips (and a hexagonal turn) in the top bits of its gid.
inline constexpr uint32_t kTiledFlipBits = 0xF0000000u;

// Reads a file a map refers to (an external tileset), by the path as resolved against the
// map's folder; false when it cannot be read.
using TiledFileReader = bool (*)(const std::string& path, std::string& text);
