// Generates the graphics list and the tile type list from the graphics directory when the
// graphics list is missing.
#include <string>
#include <string_view>
#include <vector>

#include "runtime/base/ascii_case.h"
#include "runtime/base/directory_listing.h"
#include "runtime/base/file_backup.h"
#include "runtime/base/text.h"
#include "runtime/base/text_file.h"
#include "state/engine_state.h"
#include "world/tile_catalogue.h"

namespace {

// The extensions of the picture files the program reads, for a graphics list whose
// pictures are named with their own extension.
bool IsPictureFileName(std::string_view name) {
  size_t dot = name.rfind('.');
  if (dot == std::string_view::npos) return false;
  std::string_view extension = name.substr(dot);
  for (std::string_view known : {".bmp", ".png", ".jpg", ".jpeg", ".tif", ".tiff", ".tga"}) {
    if (EqualIgnoringCase(extension, known)) return true;
  }
  return false;
}

// Image names in listing order. With a graphics extension: each entry's name up to its
// first (case-sensitive) occurrence; an entry without it gives an empty name. Without one
// (GFXCODEC empty) the list names every picture file with its own extension, which is
// what the image loader then opens.
std::vector<std::string> ListImageNames() {
  std::vector<std::string> names;
  const std::string& codec = engine.gfxCodec;
  int listing = StartDirectoryListing(-1, engine.gfxPath, "*" + codec + "*");
  if (!listing) return names;
  while (NextDirectoryItem(listing)) {
    std::string entry = DirectoryItemName(listing);
    if (codec.empty()) {
      if (IsPictureFileName(entry)) names.push_back(entry);
    } else {
      names.push_back(TextLeft(entry, FindInText(entry, codec, 1) - 1));
    }
  }
  EndDirectoryListing(listing);
  return names;
}

// False when the list could not be made or written in full.
bool WriteGraphicsList(const std::vector<std::string>& names) {
  if (!CreateTextFile(0, engine.tileFile)) return false;
  for (size_t k = 0; k < names.size(); ++k) {
    for (const std::string& line :
         {std::string("OBJECT GFXBUFFER"), std::string("{"), names[k], std::string("}"),
          std::string("OBJECT NAME"), std::string("{"), "TILE" + IntToText(static_cast<int>(k)),
          std::string("}"), std::string(" ")}) {
      WriteTextLine(0, line);
    }
  }
  return CloseTextFile(0) != 0;
}

// The last type of a list is the brush placeholder that never gets an image; the closing
// "POINTER" line takes that part, so every generated tile keeps its image.
// A type list already there may be the designer's own work (names, and the descriptors
// that go with them): it is replaced only once a copy of it is kept as "<name>.bak".
void WriteTypeList(size_t count) {
  if (int existing = OpenTextForRead(-1, engine.tileIniPath)) {
    CloseTextFile(existing);
    if (!KeepBackupCopy(engine.tileIniPath)) return;
  }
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
  // A type list without its graphics list would rename the types for nothing.
  if (!WriteGraphicsList(names)) return;
  WriteTypeList(names.size());
}
