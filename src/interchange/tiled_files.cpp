// What the two formats share: external tilesets, paths, and telling the formats apart.
#include "interchange/tiled_formats.h"

namespace {

char FirstMark(const std::string& text) {
  size_t first = text.find_first_not_of(" \t\r\n");
  // A byte order mark goes before XML and JSON alike.
  if (text.compare(0, 3, "\xEF\xBB\xBF") == 0) first = text.find_first_not_of(" \t\r\n", 3);
  return first == std::string::npos ? '\0' : text[first];
}

}  // namespace

std::string JoinTiledPath(const std::string& folder, const std::string& path) {
  if (path.empty() || path[0] == '/' || folder.empty()) return path;
  return folder.back() == '/' ? folder + path : folder + "/" + path;
}

bool LoadExternalTileset(const std::string& folder, TiledFileReader readFile,
                         TiledTileset& tileset, std::string& error) {
  const std::string path = JoinTiledPath(folder, tileset.source);
  std::string text;
  if (!readFile || !readFile(path, text)) {
    error = "tileset '" + tileset.source + "' cannot be read";
    return false;
  }
  const int64_t firstGid = tileset.firstGid;
  const std::string source = tileset.source;
  std::string why;
  if (!ReadTilesetText(text, tileset, why)) {
    error = "tileset '" + tileset.source + "': " + why;
    return false;
  }
  tileset.firstGid = firstGid;
  tileset.source = source;
  return true;
}

bool ReadTiledMap(const std::string& text, const std::string& folder, TiledFileReader readFile,
                  TiledMap& map, std::string& error) {
  if (FirstMark(text) == '{') return ReadTiledJsonMap(text, folder, readFile, map, error);
  if (FirstMark(text) == '<') return ReadTmxMap(text, folder, readFile, map, error);
  error = "neither a TMX nor a JSON map";
  return false;
}
