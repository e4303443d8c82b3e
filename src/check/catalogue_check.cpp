#include "check/catalogue_check.h"

#include <filesystem>
#include <map>
#include <string>
#include <system_error>
#include <utility>

#include "config/data_set_root.h"
#include "check/media_check.h"
#include "state/reference_sections.h"
#include "runtime/base/path_resolve.h"
#include "runtime/base/text.h"
#include "runtime/base/text_file.h"
#include "runtime/platform/file_system.h"
#include "state/engine_state.h"
#include "state/object_limits.h"
#include "world/graphics_list.h"
#include "world/tile_catalogue.h"

namespace fs = std::filesystem;

namespace {

constexpr const char* kLastTypeName = "POINTER";

// A descriptor that exists is read as start-up reads it, which reports its mistakes; a
// missing one is only reported, with what start-up does about it.
void CheckDescriptor(int type, CheckReport&) {
  EngineState& e = engine;
  const std::string path = DescriptorFilePath(e.paths.typeName);
  if (FileOpens(path)) {
    LoadTypeDescriptor(type);
    return;
  }
  e.tileTypes.resize(type + 1);
  ReportMissingDescriptor(type);
}

void ReadTypeList(CatalogueFacts& facts, CheckReport& report) {
  EngineState& e = engine;
  TextFile file = TextFile::OpenForRead(e.config.tileIniPath);
  if (!file) {
    report.Add(
        e.config.tileIniPath, 0,
        "missing: the tile catalogue is empty" + SeeReference(ReferenceSection::kDescriptors));
    return;
  }
  for (int line = 1;; ++line) {
    e.paths.typeName = file.ReadLine();
    facts.typeNames.push_back(e.paths.typeName);
    CheckDescriptor(line - 1, report);
    if (file.AtEnd()) break;
    if (e.paths.typeName == kLastTypeName) {
      report.Add(
          e.config.tileIniPath, line + 1,
          "never read: the list ends at POINTER" + SeeReference(ReferenceSection::kDescriptors));
      break;
    }
    if (line == kMostTileTypes) {
      report.Add(e.config.tileIniPath, line + 1,
                 "never read, with every line after it: orbix reads at most " +
                     IntToText(kMostTileTypes) + " tile types");
      break;
    }
  }
  file.Close();
  e.tileTypes.resize(facts.typeNames.size());
  NoteTileTypeNames(facts.typeNames);
}

// As the images are loaded: a record that names no picture gives no type a picture, and the
// pictures after it move down one type; a picture that does not load keeps its place.
void CheckPictures(CatalogueFacts& facts, CheckReport& report) {
  EngineState& e = engine;
  if (e.config.tileFile.empty()) {
    report.Add(e.config.mapIniPath, 0,
               "no TILEFILE record: the program cannot start" +
                   SeeReference(ReferenceSection::kConfiguration));
    return;
  }
  const int takers = static_cast<int>(facts.typeNames.size()) - 1;  // the last type takes none
  TextFile file = TextFile::OpenForRead(e.config.tileFile);
  if (!file) {
    if (const std::string why = WhyFileCannotBeMade(e.config.tileFile); !why.empty()) {
      report.Add(e.config.tileFile, 0,
                 "missing, and " + why +
                     ", so start-up cannot make it: orbix asks for the "
                     "game data and does not start" +
                     SeeReference(ReferenceSection::kPictures));
      return;
    }
    report.Add(e.config.tileFile, 0,
               "missing: start-up would make it, and a new tile type list, from the pictures "
               "in '" +
                   ReportedName(e.config.gfxPath) + "'" +
                   SeeReference(ReferenceSection::kPictures));
    // Which picture each type would get then depends on the directory's order: no type is
    // taken to lack one.
    facts.pictured = takers;
    return;
  }
  // One verdict per picture file: a data set may name the same picture from every record.
  std::map<std::string, std::string> verdicts;
  facts.pictured = WalkGraphicsList(file, takers, [&](int, int nameLine, const std::string& path) {
    auto known = verdicts.find(path);
    if (known != verdicts.end()) return known->second;
    std::string heavy;
    bool seeThrough = false;
    std::string why = WhyPictureFails(path, &heavy, &seeThrough);
    verdicts.emplace(path, why);
    if (seeThrough && e.config.pictureAlpha == 0)
      report.Add(e.config.tileFile, nameLine,
                 "picture '" + ReportedName(path) +
                     "' has clear pixels that are not white: they show as coloured, since "
                     "pictures lose their alpha and only white is keyed out, unless the "
                     "application settings hold PICTUREALPHA 1" +
                     SeeReference(ReferenceSection::kPictures));
    if (!heavy.empty())
      report.Add(e.config.tileFile, nameLine,
                 "picture '" + ReportedName(path) + "': " + heavy +
                     "; orbix holds it once, within 1 GiB for all pictures" +
                     SeeReference(ReferenceSection::kPictures));
    return why;
  });
  file.Close();
}

}  // namespace

CatalogueFacts CheckCatalogue(CheckReport& report) {
  CatalogueFacts facts;
  ReadTypeList(facts, report);
  CheckPictures(facts, report);
  if (FileOpens(engine.config.tileFile))
    ReportTypesWithoutPicture(facts.pictured, static_cast<int>(facts.typeNames.size()) - 1,
                              facts.typeNames);
  return facts;
}
