#include "check/catalogue_check.h"

#include <filesystem>
#include <map>
#include <string>
#include <system_error>
#include <utility>

#include "check/media_check.h"
#include "check/reference_sections.h"
#include "runtime/base/path_resolve.h"
#include "runtime/base/text.h"
#include "runtime/base/text_file.h"
#include "runtime/platform/file_system.h"
#include "state/engine_state.h"
#include "state/object_limits.h"
#include "world/tile_catalogue.h"

namespace fs = std::filesystem;

namespace {

constexpr const char* kEffectKey = "postEFFECT";
constexpr const char* kLastTypeName = "POINTER";
constexpr int kGraphicsRecordLines = 9;
constexpr int kImageNameLine = 2;   // from 0

// Key and value lines in pairs, as the descriptor reader takes them. A key the reader does
// not know only marks the type active, whatever follows it (the notice at the end of the
// descriptors orbix writes is such lines): its missing value line changes nothing.
void CheckDescriptorValues(const std::string& path, CheckReport& report) {
  int file = OpenTextForRead(-1, path);
  if (!file) return;
  for (int line = 1; !AtEndOfFile(file); line += 2) {
    const std::string key = ReadTextLine(file);
    const bool known = IsNumericDescriptorKey(key) || key == kEffectKey;
    if (AtEndOfFile(file)) {
      if (known)
        report.Add(path, line,
                   "'" + key + "' has no value line after it: its value is empty" +
                       SeeReference(ReferenceSection::kDescriptors));
      break;
    }
    const std::string value = ReadTextLine(file);
    if (IsNumericDescriptorKey(key) && !IsDecimalNumber(value))
      report.Add(path, line + 1,
                 key + ": '" + value + "' is not a number; only its leading digits are read, "
                 "if any" + SeeReference(ReferenceSection::kDescriptors),
                 "descriptor value not a number");
  }
  CloseTextFile(file);
}

// Why start-up cannot make the file at `path` (an engine path): empty when it can.
std::string WhyNotMade(const std::string& path) {
  const fs::path folder = FilesystemPath(ResolvePath(path)).parent_path();
  const std::string at = folder.empty() ? std::string(".") : folder.string();
  const std::string shown = ReportedName(path.substr(0, path.find_last_of("\\/") + 1));
  std::error_code code;
  if (!fs::is_directory(FilesystemPath(at), code)) return "the folder '" + shown + "' does not exist";
  if (WriteAccess(at) != 0) return "the folder '" + shown + "' cannot be written";
  return "";
}

// A descriptor that exists is read as start-up reads it; a missing one is only reported,
// with what start-up does about it.
void CheckDescriptor(int type, int line, CheckReport& report) {
  EngineState& e = engine;
  const std::string path = e.descriptorPath + e.typeName + ".dll";
  if (FileOpens(path)) {
    LoadTypeDescriptor(type);
    CheckDescriptorValues(path, report);
    return;
  }
  e.tileTypes.resize(type + 1);
  const std::string kind = "type without descriptor";
  if (e.typeName.empty()) {
    report.Add(e.tileIniPath, line,
               "empty type name: the type has no descriptor" +
                   SeeReference(ReferenceSection::kDescriptors),
               kind);
  } else if (e.typeName.find_first_of("\\/:") != std::string::npos) {
    report.Add(e.tileIniPath, line,
               "type name '" + e.typeName + "' holds a path: no descriptor is read or made" +
                   SeeReference(ReferenceSection::kDescriptors),
               kind);
  } else if (const std::string why = WhyNotMade(path); !why.empty()) {
    report.Add(e.tileIniPath, line,
               "type " + e.typeName + " has no descriptor '" + ReportedName(path) + "', and " +
                   why + ", so none is made: the type stays inactive, with every value 0, at "
                   "every start" + SeeReference(ReferenceSection::kDescriptors),
               kind);
  } else {
    report.Add(e.tileIniPath, line,
               "type " + e.typeName + " has no descriptor '" + ReportedName(path) +
                   "': one would be made with defaults, and the type stays inactive until the "
                   "next start" + SeeReference(ReferenceSection::kDescriptors),
               kind);
  }
}

void ReadTypeList(CatalogueFacts& facts, CheckReport& report) {
  EngineState& e = engine;
  int file = OpenTextForRead(-1, e.tileIniPath);
  if (!file) {
    report.Add(
        e.tileIniPath, 0,
        "missing: the tile catalogue is empty" + SeeReference(ReferenceSection::kDescriptors));
    return;
  }
  for (int line = 1;; ++line) {
    e.typeName = ReadTextLine(file);
    facts.typeNames.push_back(e.typeName);
    CheckDescriptor(line - 1, line, report);
    if (AtEndOfFile(file)) break;
    if (e.typeName == kLastTypeName) {
      report.Add(
          e.tileIniPath, line + 1,
          "never read: the list ends at POINTER" + SeeReference(ReferenceSection::kDescriptors));
      break;
    }
    if (line == kMostTileTypes) {
      report.Add(e.tileIniPath, line + 1,
                 "never read, with every line after it: orbix reads at most " +
                     IntToText(kMostTileTypes) + " tile types");
      break;
    }
  }
  CloseTextFile(file);
  e.tileTypes.resize(facts.typeNames.size());
}

// As the images are loaded: a record that names no picture or whose picture does not load
// gives no type a picture, and the pictures after it move down one type.
void CheckPictures(CatalogueFacts& facts, CheckReport& report) {
  EngineState& e = engine;
  if (e.tileFile.empty()) {
    report.Add(e.mapIniPath, 0,
               "no TILEFILE record: the program cannot start" +
                   SeeReference(ReferenceSection::kConfiguration));
    return;
  }
  const int takers = static_cast<int>(facts.typeNames.size()) - 1;   // the last type takes none
  int file = OpenTextForRead(-1, e.tileFile);
  if (!file) {
    if (const std::string why = WhyNotMade(e.tileFile); !why.empty()) {
      report.Add(e.tileFile, 0,
                 "missing, and " + why + ", so start-up cannot make it: orbix asks for the "
                 "game data and does not start" + SeeReference(ReferenceSection::kPictures));
      return;
    }
    report.Add(e.tileFile, 0,
               "missing: start-up would make it, and a new tile type list, from the pictures "
               "in '" + ReportedName(e.gfxPath) + "'" + SeeReference(ReferenceSection::kPictures));
    // Which picture each type would get then depends on the directory's order: no type is
    // taken to lack one.
    facts.pictured = takers;
    return;
  }
  int line = 1;
  // One verdict per picture file: a data set may name the same picture from every record.
  std::map<std::string, std::pair<std::string, std::string>> verdicts;
  while (!AtEndOfFile(file) && facts.pictured < takers) {
    std::string record[kGraphicsRecordLines];
    for (std::string& text : record) text = ReadTextLine(file);
    const int nameLine = line + kImageNameLine;
    line += kGraphicsRecordLines;
    const std::string& name = record[kImageNameLine];
    if (name.empty()) {
      report.Add(e.tileFile, nameLine,
                 "record names no picture: the pictures after it move down one type" +
                     SeeReference(ReferenceSection::kPictures));
      continue;
    }
    const std::string path = e.gfxPath + name + e.gfxCodec;
    auto known = verdicts.find(path);
    if (known == verdicts.end()) {
      std::string heavy;
      bool seeThrough = false;
      std::string why = WhyPictureFails(path, &heavy, &seeThrough);
      known = verdicts.emplace(path, std::make_pair(why, heavy)).first;
      if (seeThrough && e.pictureAlpha == 0)
        report.Add(e.tileFile, nameLine,
                   "picture '" + ReportedName(path) +
                       "' has clear pixels that are not white: they show as coloured, since "
                       "pictures lose their alpha and only white is keyed out, unless the "
                       "application settings hold PICTUREALPHA 1" +
                       SeeReference(ReferenceSection::kPictures));
      if (!heavy.empty())
        report.Add(e.tileFile, nameLine,
                   "picture '" + ReportedName(path) + "': " + heavy +
                       "; orbix holds it once, within 1 GiB for all pictures" +
                       SeeReference(ReferenceSection::kPictures));
    }
    const std::string& why = known->second.first;
    if (!why.empty()) {
      report.Add(e.tileFile, nameLine,
                 "picture '" + ReportedName(path) + "' does not load (" + why +
                     "): the pictures after it move down one type" +
                     SeeReference(ReferenceSection::kPictures));
      continue;
    }
    facts.pictured += 1;
  }
  if (!AtEndOfFile(file))
    report.Add(e.tileFile, line,
               "never read: all " + IntToText(takers) + " types that take a picture have one" +
                   SeeReference(ReferenceSection::kPictures));
  CloseTextFile(file);
}

void ReportTypesWithoutPicture(const CatalogueFacts& facts, CheckReport& report) {
  const int takers = static_cast<int>(facts.typeNames.size()) - 1;
  for (int type = facts.pictured; type < takers; ++type) {
    report.Add(engine.tileIniPath, type + 1,
               "type " + facts.typeNames[type] + " (number " + IntToText(type) +
                   ") has no picture: the graphics list gives pictures to " +
                   IntToText(facts.pictured) + " types" + SeeReference(ReferenceSection::kPictures),
               "type without picture");
  }
}

}  // namespace

CatalogueFacts CheckCatalogue(CheckReport& report) {
  CatalogueFacts facts;
  ReadTypeList(facts, report);
  CheckPictures(facts, report);
  if (FileOpens(engine.tileFile)) ReportTypesWithoutPicture(facts, report);
  return facts;
}
