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
#include "state/maker_problems.h"
#include "state/reference_sections.h"
#include "world/tile_catalogue.h"
#include "world/tile_list_format.h"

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
  const std::string& codec = engine.config.gfxCodec;
  int listing = StartDirectoryListing(-1, engine.config.gfxPath, "*" + codec + "*");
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

// The names of the type list there now, up to its closing "POINTER".
std::vector<std::string> ExistingTypeNames() {
  std::vector<std::string> names;
  TextFile file = TextFile::OpenForRead(engine.config.tileIniPath);
  if (!file) return names;
  while (!file.AtEnd()) {
    std::string name = file.ReadLine();
    if (name == kTypeListEnd) break;
    names.push_back(std::move(name));
  }
  file.Close();
  return names;
}

// The type name for each picture: an existing type of the picture's own name (letter case
// aside) keeps its name, and with it its descriptor; any other picture is named "TILE" + its
// number. Every type that loses its place, and every new name, is reported: the maker's
// descriptors and levels are made for the names they had.
std::vector<std::string> TypeNamesFor(const std::vector<std::string>& pictures) {
  const std::vector<std::string> existing = ExistingTypeNames();
  std::vector<bool> kept(existing.size(), false);
  std::vector<std::string> names;
  const std::string kind = "type renamed by the regenerated lists";
  for (size_t k = 0; k < pictures.size(); ++k) {
    std::string name = kGeneratedTypePrefix + IntToText(static_cast<int>(k));
    for (size_t t = 0; t < existing.size(); ++t) {
      if (!kept[t] && EqualIgnoringCase(existing[t], pictures[k])) {
        kept[t] = true;
        name = existing[t];
        break;
      }
    }
    names.push_back(name);
  }
  for (size_t k = 0; k < names.size() && !existing.empty(); ++k) {
    const bool renamed = k >= existing.size() || existing[k] != names[k];
    if (!renamed) continue;
    ReportMakerProblem(
        engine.config.tileIniPath, static_cast<int>(k) + 1,
        "the tile lists were made again from the pictures: type " + IntToText(static_cast<int>(k)) +
            " was " + (k < existing.size() ? existing[k] : std::string("not there")) +
            " and is now " + names[k] + " (picture '" + pictures[k] +
            "'); the old list is kept as '" + ReportedName(engine.config.tileIniPath) + ".bak'" +
            SeeReference(ReferenceSection::kPictures),
        kind);
  }
  for (size_t t = 0; t < existing.size(); ++t) {
    if (kept[t] || t < names.size()) continue;
    ReportMakerProblem(engine.config.tileIniPath, static_cast<int>(t) + 1,
                       "the tile lists were made again from the pictures: type " + existing[t] +
                           " has no place in the new list" +
                           SeeReference(ReferenceSection::kPictures),
                       kind);
  }
  return names;
}

// False when the list could not be made or written in full.
bool WriteGraphicsList(const std::vector<std::string>& names) {
  TextFile file = TextFile::Create(engine.config.tileFile);
  if (!file) return false;
  for (size_t k = 0; k < names.size(); ++k) {
    for (const std::string& line : {std::string("OBJECT GFXBUFFER"), std::string("{"), names[k],
                                    std::string("}"), std::string("OBJECT NAME"), std::string("{"),
                                    kGeneratedTypePrefix + IntToText(static_cast<int>(k)),
                                    std::string("}"), std::string(" ")}) {
      file.WriteLine(line);
    }
  }
  return file.Close();
}

// The last type of a list is the brush placeholder that never gets an image; the closing
// "POINTER" line takes that part, so every generated tile keeps its image.
// A type list already there may be the designer's own work (names, and the descriptors
// that go with them): it is replaced only once a copy of it is kept as "<name>.bak".
void WriteTypeList(const std::vector<std::string>& typeNames) {
  if (TextFile existing = TextFile::OpenForRead(engine.config.tileIniPath)) {
    existing.Close();
    if (!KeepBackupCopy(engine.config.tileIniPath)) return;
  }
  TextFile file = TextFile::Create(engine.config.tileIniPath);
  if (!file) return;
  for (const std::string& name : typeNames) file.WriteLine(name);
  file.WriteLine(kTypeListEnd);
  file.Close();
}

}  // namespace

void WriteTileListFiles() {
  if (TextFile existing = TextFile::OpenForRead(engine.config.tileFile)) {
    existing.Close();
    return;
  }
  std::vector<std::string> names = ListImageNames();
  const std::vector<std::string> typeNames = TypeNamesFor(names);
  // A type list without its graphics list would rename the types for nothing.
  if (!WriteGraphicsList(names)) return;
  WriteTypeList(typeNames);
}
