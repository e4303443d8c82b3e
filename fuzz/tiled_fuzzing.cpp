#include "tiled_fuzzing.h"

#include <cstdlib>
#include <vector>

#include "interchange/tiled_conversion.h"
#include "interchange/tiled_formats.h"

namespace {

const std::vector<CatalogueType>& Catalogue() {
  static const std::vector<CatalogueType> types = {
      {"SKY", "GFX\\sky.png", 64, 32, {}}, {"STAR", "GFX\\star.png", 6, 6, {}}, {"POINTER", "", 0, 0, {}}};
  return types;
}

bool ReadTileset(const std::string& path, std::string& text) {
  if (path.ends_with(".json")) {
    text = R"({"type":"tileset","tiles":[{"id":0,"image":"sky.png"},{"id":1,"image":"star.png"}]})";
  } else {
    text = R"(<tileset name="t"><tile id="0"><image source="sky.png"/></tile>)"
           R"(<tile id="1"><properties><property name="type" value="1"/></properties></tile></tileset>)";
  }
  return !path.ends_with("missing.tsx");
}

}  // namespace

void ImportFuzzedMap(const uint8_t* data, size_t size, bool json) {
  const std::string text(reinterpret_cast<const char*>(data), size);
  TiledMap map;
  std::string error;
  const bool read = json ? ReadTiledJsonMap(text, "maps", ReadTileset, map, error)
                         : ReadTmxMap(text, "maps", ReadTileset, map, error);
  // A refused map always says why; a read one always makes a world (possibly empty).
  if (!read) {
    if (error.empty()) abort();
    return;
  }
  const WorldFromMap world = WorldFromTiledMap(map, Catalogue());
  if (world.records.size() > static_cast<size_t>(world.tileObjects)) abort();
}
