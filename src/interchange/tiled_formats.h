#pragma once
// Tiled's two map formats, TMX (XML) and JSON, read into and written from a TiledMap.
#include <string>

#include "interchange/tiled_map.h"

// What reading one map's layers carries along: the map's folder, for the files it names, and
// the map being filled.
struct MapReading {
  const std::string& folder;
  TiledFileReader readFile;
  TiledMap& map;
};

// Reads a map; `folder` is the map's own folder, against which external tilesets are found
// (read through `readFile`). False with a one-line reason when the text is no Tiled map or
// a tileset it names cannot be read.
bool ReadTmxMap(const std::string& text, const std::string& folder, TiledFileReader readFile,
                TiledMap& map, std::string& error);
bool ReadTiledJsonMap(const std::string& text, const std::string& folder, TiledFileReader readFile,
                      TiledMap& map, std::string& error);
// Either format, told apart by the first character that is not white space.
bool ReadTiledMap(const std::string& text, const std::string& folder, TiledFileReader readFile,
                  TiledMap& map, std::string& error);

// The map as a TMX file, tilesets embedded, readable by Tiled 1.8 and later.
std::string WriteTmxMap(const TiledMap& map);

// A tileset file (.tsx or .json) read on its own, as an external tileset.
bool ReadTilesetText(const std::string& text, TiledTileset& tileset, std::string& error);

bool ReadTiledJsonTileset(const std::string& text, TiledTileset& tileset, std::string& error);
// Reads the tileset the map names in `tileset.source`, keeping its first gid and source.
bool LoadExternalTileset(const std::string& folder, TiledFileReader readFile, TiledTileset& tileset,
                         std::string& error);

// `path` against `folder`, unless it is absolute.
std::string JoinTiledPath(const std::string& folder, const std::string& path);
// The folder part of a path as a map names it ("" for none).
std::string TiledFolderOf(const std::string& path);

// A template file read on its own; its tileset is found against `folder`, the template's own.
bool ReadTmxTemplate(const std::string& text, const std::string& folder, TiledFileReader readFile,
                     TiledTemplate& found, std::string& error);
bool ReadTiledJsonTemplate(const std::string& text, const std::string& folder,
                           TiledFileReader readFile, TiledTemplate& found, std::string& error);
// An instance of the template `path` (as the object names it, against the map's `folder`)
// starts as the template's object, as Tiled resolves it; the instance's own values are read
// over it afterwards. Each template is read once per map; one that cannot be used leaves
// the object with its reason in `templateError`.
void StartFromTemplate(const std::string& folder, TiledFileReader readFile, const std::string& path,
                       TiledMap& map, TiledObject& object);

// Adds the properties to a list; a name given again replaces the value it had (an instance's
// over its template's).
void MergeProperties(std::vector<TiledProperty>& into, std::vector<TiledProperty> given);

// Nesting of JSON arrays and objects deeper than this is refused before it is parsed: the
// parser's writer and the layer reader would recurse that deep.
inline constexpr int kDeepestJson = 512;
