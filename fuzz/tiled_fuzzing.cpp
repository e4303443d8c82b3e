#include "tiled_fuzzing.h"

#include <cstdlib>
#include <string_view>
#include <vector>

#include "interchange/tiled_conversion.h"
#include "interchange/tiled_formats.h"

namespace {

const std::vector<CatalogueType>& Catalogue() {
  static const std::vector<CatalogueType> types = {
      {"SKY", "GFX\\sky.png", 64, 32, {{"worldFTileID", "0"}}},
      {"STAR", "GFX\\star.png", 6, 6, {}},
      {"POINTER", "", 0, 0, {}}};
  return types;
}

// The input after the map: a tileset and a template, each after a NUL byte. Every tileset the
// map (or a template) names reads as the first, every template as the second; without them
// a small tileset and template of the right format stand in.
std::string_view fuzzedTileset;
std::string_view fuzzedTemplate;
bool tilesetGiven = false;
bool templateGiven = false;

bool ReadFuzzedFile(const std::string& path, std::string& text, std::string& why) {
  if (path.ends_with("missing.tsx") || path.ends_with("missing.tx")) {
    why = "no such file";
    return false;
  }
  const bool json = path.ends_with(".json") || path.ends_with(".tj");
  if (path.ends_with(".tx") || path.ends_with(".tj")) {
    if (templateGiven) text = fuzzedTemplate;
    else if (json)
      text =
          R"({"type":"template","tileset":{"firstgid":1,"source":"set.json"},"object":{"gid":2,"width":6,"height":6}})";
    else
      text =
          R"(<template><tileset firstgid="1" source="set.tsx"/><object gid="1" width="64" height="32"/></template>)";
    return true;
  }
  if (tilesetGiven) text = fuzzedTileset;
  else if (json)
    text = R"({"type":"tileset","tiles":[{"id":0,"image":"sky.png"},{"id":1,"image":"star.png"}]})";
  else
    text =
        R"(<tileset name="t"><tile id="0"><image source="sky.png"/></tile>)"
        R"(<tile id="1"><properties><property name="type" value="1"/></properties></tile></tileset>)";
  return true;
}

}  // namespace

void ImportFuzzedMap(const uint8_t* data, size_t size, bool json) {
  const std::string_view input(reinterpret_cast<const char*>(data), size);
  const size_t tilesetStart = input.find('\0');
  const size_t templateStart = tilesetStart == std::string_view::npos
                                   ? tilesetStart
                                   : input.find('\0', tilesetStart + 1);
  const std::string text(input.substr(0, tilesetStart));
  tilesetGiven = tilesetStart != std::string_view::npos;
  templateGiven = templateStart != std::string_view::npos;
  if (tilesetGiven)
    fuzzedTileset = input.substr(tilesetStart + 1, templateStart - tilesetStart - 1);
  if (templateGiven) fuzzedTemplate = input.substr(templateStart + 1);
  TiledMap map;
  std::string error;
  const bool read = json ? ReadTiledJsonMap(text, "maps", ReadFuzzedFile, map, error)
                         : ReadTmxMap(text, "maps", ReadFuzzedFile, map, error);
  // A refused map always says why; a read one always makes a world (possibly empty) that
  // fits the table it was given.
  if (!read) {
    if (error.empty()) abort();
    return;
  }
  const WorldFromMap world = WorldFromTiledMap(map, Catalogue(), 4);
  if (world.records.size() > static_cast<size_t>(world.tileObjects) || world.records.size() > 4 ||
      world.ids.size() != world.records.size())
    abort();
}
