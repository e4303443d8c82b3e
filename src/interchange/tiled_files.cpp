// What the two formats share: external tilesets, paths, and telling the formats apart.
#include "interchange/tiled_formats.h"
#include "interchange/tiled_read_limit.h"
#include "runtime/platform/file_system.h"

#include <filesystem>
#include <unordered_map>

namespace {

// The first character that is not white space, or '\0' for empty or all-white text. ReadTiledMap
// and StartFromTemplate read '{' as JSON and '<' as XML.
char FirstMark(const std::string& text) {
  size_t first = text.find_first_not_of(" \t\r\n");
  // A byte order mark goes before XML and JSON alike.
  if (text.compare(0, 3, "\xEF\xBB\xBF") == 0) first = text.find_first_not_of(" \t\r\n", 3);
  return first == std::string::npos ? '\0' : text[first];
}

}  // namespace

// Everything before the last slash: "a/b/c.tx" gives "a/b", "/c.tx" gives "/" so the root is kept,
// and "c.tx" gives "", which JoinTiledPath takes as no folder.
std::string TiledFolderOf(const std::string& path) {
  const size_t slash = path.find_last_of('/');
  return slash == std::string::npos ? std::string() : path.substr(0, slash == 0 ? 1 : slash);
}

// Tiled cleans the joined path by its text ("a/b/../c" is "a/c"), and so does this.
std::string JoinTiledPath(const std::string& folder, const std::string& path) {
  // An empty path, an absolute one, or no folder leaves the path exactly as given, uncleaned;
  // otherwise folder "maps/a" and "../t/x.tsx" give "maps/t/x.tsx", with forward slashes.
  if (path.empty() || path[0] == '/' || folder.empty()) return path;
  return (FilesystemPath(folder) / FilesystemPath(path)).lexically_normal().generic_string();
}

// Read and parsed once per reading, however often the map and its templates name it.
bool LoadExternalTileset(const std::string& folder, TiledFileReader readFile, TiledTileset& tileset,
                         std::string& error) {
  // The cache is keyed by the joined, cleaned path, so "t.tsx" named from "maps" and "../t.tsx"
  // named from "maps/b" are one read.
  const std::string path = JoinTiledPath(folder, tileset.source);
  const TiledTilesetRead* known = TilesetAlreadyRead(path);
  TiledTilesetRead fresh;
  if (!known) {
    fresh.read = true;
    std::string text;
    std::string why = "no file can be read here";
    if (!readFile || !readFile(path, text, why)) {
      fresh.error = " cannot be read: " + why;
    } else {
      AllowTiledFile(text.size());
      why.clear();
      if (!ReadTilesetText(text, fresh.tileset, why)) fresh.error = ": " + why;
    }
    // A failure is kept too, so every later reference to the path reports it again without reading
    // the file.
    KeepTilesetRead(path, fresh);
    known = TilesetAlreadyRead(path);
    // When the cache does not hand the entry back, the fresh read serves this reference alone.
    if (!known) known = &fresh;
  }
  if (!known->error.empty()) {
    error = "tileset '" + tileset.source + "'" + known->error;
    return false;
  }
  // Each use holds a copy of its own.
  if (!ChargeTiled(TiledCost(known->tileset))) {
    error = TiledLimitText();
    return false;
  }
  // The copy below replaces the whole tileset, so the map's own first gid and source are saved and
  // put back over it.
  const int64_t firstGid = tileset.firstGid;
  const std::string source = tileset.source;
  tileset = known->tileset;
  tileset.firstGid = firstGid;
  tileset.source = source;
  return true;
}

// A name given again replaces the value it had (a template's, say). By name, so that an
// object of many properties costs no more than their number.
void MergeProperties(std::vector<TiledProperty>& into, std::vector<TiledProperty> given) {
  // Each name maps to every place it holds in `into`, so a name listed twice there has both places
  // replaced.
  std::unordered_map<std::string, std::vector<size_t>> places;
  for (size_t k = 0; k < into.size(); ++k) places[into[k].name].push_back(k);
  for (TiledProperty& p : given) {
    const auto found = places.find(p.name);
    if (found != places.end()) {
      for (size_t k : found->second) into[k] = p;
      continue;
    }
    // A new name is recorded as well, so a name repeated within `given` replaces its own first
    // entry: {a=1, a=2} on an empty list leaves one a=2.
    places[p.name].push_back(into.size());
    into.push_back(std::move(p));
  }
}

void StartFromTemplate(const std::string& folder, TiledFileReader readFile, const std::string& path,
                       TiledMap& map, TiledObject& object) {
  const std::string joined = JoinTiledPath(folder, path);
  const TiledTemplate* found = nullptr;
  // A place in range picks that template directly; -2 has the list searched by path, the last
  // match winning; any other result reads the file.
  const int64_t place = TemplateAlreadyRead(joined);
  if (place >= 0 && static_cast<size_t>(place) < map.templates.size()) {
    found = &map.templates[static_cast<size_t>(place)];
  } else if (place == -2) {
    for (const TiledTemplate& t : map.templates) {
      if (t.path == joined) found = &t;
    }
  }
  if (!found) {
    TiledTemplate read;
    read.path = joined;
    std::string text;
    std::string why = "no file can be read here";
    // The template's entry is charged before the file is read; a refusal still stores a template,
    // carrying the limit's text as its error.
    if (!ChargeTiled(2 * sizeof(TiledTemplate) + TiledCost(joined))) {
      read.error = TiledLimitText();
    } else if (!readFile || !readFile(joined, text, why)) {
      read.error = "cannot be read: " + why;
    } else {
      AllowTiledFile(text.size());
      why.clear();
      const char mark = FirstMark(text);
      const bool made = mark == '{' ? ReadTiledJsonTemplate(text, TiledFolderOf(joined), readFile,
                                                            read, why)
                        : mark == '<'
                            ? ReadTmxTemplate(text, TiledFolderOf(joined), readFile, read, why)
                            : (why = "neither a TMX nor a JSON template", false);
      if (!made) read.error = why;
    }
    // Failed templates are stored as well, so every instance of the path gets the same reason
    // without another read.
    KeepTemplateRead(joined, map.templates.size());
    map.templates.push_back(std::move(read));
    found = &map.templates.back();
  }
  // The instance keeps its own id whatever the template holds, and templatePath keeps the path as
  // the object named it, not the joined one.
  const int64_t id = object.id;
  if (found->error.empty()) {
    object = found->object;
    if (object.gid != 0 && found->hasTileset) object.templateTileset = found->path;
  } else {
    object.templateError = found->error;
  }
  object.id = id;
  object.templatePath = path;
}

bool ReadTiledMap(const std::string& text, const std::string& folder, TiledFileReader readFile,
                  TiledMap& map, std::string& error) {
  if (FirstMark(text) == '{') return ReadTiledJsonMap(text, folder, readFile, map, error);
  if (FirstMark(text) == '<') return ReadTmxMap(text, folder, readFile, map, error);
  error = "neither a TMX nor a JSON map";
  return false;
}
