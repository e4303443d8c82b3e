// The level a Tiled map names, as --watch looks it up without reading the map: any text,
// then the input as the level of a map written as --export-tiled writes one.
#include <cstdint>
#include <cstdlib>
#include <string>

#include "interchange/tiled_formats.h"
#include "interchange/tiled_level_lookup.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string text(reinterpret_cast<const char*>(data), size);
  // A level is found in the text: it is never longer than the text.
  if (LevelPropertyOfMap(text).size() > size) abort();

  // What the export writes is found again, character for character, whatever the level's
  // name holds ("&", "<", quotes).
  if (size == 0 || size > 512) return 0;
  for (char c : text) {
    if (c < 0x20 || c > 0x7E) return 0;
  }
  TiledMap map;
  map.properties.push_back({.name = "note", .type = "string", .value = text});
  map.properties.push_back({.name = kLevelProperty, .type = "file", .value = text});
  if (LevelPropertyOfMap(WriteTmxMap(map)) != text) abort();
  return 0;
}
