// Generates the graphics list and the tile type list from the graphics directory when the
// graphics list is missing.
#include <string>
#include <vector>

#include "engine/engine_state.h"
#include "runtime/base/directory_listing.h"
#include "runtime/base/text.h"
#include "runtime/base/text_file.h"
#include "world/tile_catalogue.h"

namespace {

// Image names in listing order: each entry's name up to the first (case-sensitive)
// occurrence of the graphics extension; an entry without it gives an empty name.
std::vector<std::string> ListImageNames() {
  std::vector<std::string> names;
  const std::string& codec = engine.gfxCodec;
  int listing = StartDirectoryListing(-1, engine.gfxPath, "*" + codec + "*");
  if (!listing) return names;
  while (NextDirectoryItem(listing)) {
    std::string entry = DirectoryItemName(listing);
    names.push_back(TextLeft(entry, FindInText(entry, codec, 1) - 1));
  }
  EndDirectoryListing(listing);
  return names;
}

void WriteGraphicsList(const std::vector<std::string>& names) {
  if (!CreateTextFile(0, engine.tileFile)) return;
  for (size_t k = 0; k < names.size(); ++k) {
    for (const std::string& line :
         {std::string("OBJECT GFXBUFFER"), std::string("{"), names[k], std::string("}"),
          std::string("OBJECT NAME"), std::string("{"), "TILE" + IntToText(static_cast<int>(k)),
          std::string("}"), std::string(" ")}) {
      WriteTextLine(0, line);
    }
  }
  CloseTextFile(0);
}

// The last type of a list is the brush placeholder that never gets an image; the closing
// "POINTER" line takes that part, so every generated tile keeps its image.
void WriteTypeList(size_t count) {
  if (!CreateTextFile(0, engine.tileIniPath)) return;
  for (size_t k = 0; k < count; ++k) WriteTextLine(0, "TILE" + IntToText(static_cast<int>(k)));
  WriteTextLine(0, "POINTER");
  CloseTextFile(0);
}

}  // namespace

void WriteTileListFiles() {
  if (int existing = OpenTextForRead(-1, engine.tileFile)) {
    CloseTextFile(existing);
    return;
  }
  std::vector<std::string> names = ListImageNames();
  WriteGraphicsList(names);
  WriteTypeList(names.size());
}
