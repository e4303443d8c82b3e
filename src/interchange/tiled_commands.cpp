#include "interchange/tiled_commands.h"

#include <filesystem>
#include <fstream>
#include <sstream>
#include <vector>

#include "interchange/data_set_catalogue.h"
#include "interchange/tiled_conversion.h"
#include "interchange/tiled_formats.h"
#include "runtime/base/path_resolve.h"
#include "runtime/base/text_file.h"
#include "runtime/base/whole_file.h"
#include "state/engine_state.h"
#include "world/world_files.h"
#include "world/world_read_hook.h"

namespace fs = std::filesystem;

namespace {

constexpr int kDone = 0;
constexpr int kPartly = 1;
constexpr int kNothingWritten = 2;

const char* OutcomeText(RecordOutcome outcome) {
  switch (outcome) {
    case RecordOutcome::kMade: return "read";
    case RecordOutcome::kNoObjectCounted: return "no TILE before it: skipped";
    case RecordOutcome::kTableFull: return "more objects than the object table holds: skipped";
    case RecordOutcome::kTypeOutside: return "type outside the catalogue: skipped";
    case RecordOutcome::kLayerOutside: return "layer outside 0 to 64: skipped";
    case RecordOutcome::kNoPicture: return "its type has no picture: skipped";
  }
  return "";
}

// What the game holds after loading the world: the records it made objects of, in order.
std::vector<WorldRecord> RecordsAsTheGameReads(const std::string& path, std::ostream& err,
                                               bool& skipped) {
  std::vector<WorldRecord> records;
  SetWorldReadHook([&](const WorldRecordRead& told) {
    if (told.outcome != RecordOutcome::kMade) {
      err << path << ":" << told.line << ": " << OutcomeText(told.outcome) << "\n";
      skipped = true;
    } else if (told.object < static_cast<int>(records.size())) {
      records[told.object] = told.record;   // a marker other than TILE rewrites the object
    } else {
      records.push_back(told.record);
    }
  });
  LoadLevelWorld(path);
  SetWorldReadHook({});
  return records;
}

bool Opens(const std::string& path) {
  int file = OpenTextForRead(-1, path);
  if (file) CloseTextFile(file);
  return file != 0;
}

// Written whole or not at all, as every file the program writes.
bool WriteText(const std::string& path, const std::string& text) {
  int file = CreateTextFile(-1, path);
  if (!file) return false;
  std::istringstream lines(text);
  std::string line;
  while (std::getline(lines, line)) WriteTextLine(file, line);
  return CloseTextFile(file) != 0;
}

bool ReadTiledFile(const std::string& path, std::string& text) {
  std::string reason;
  return ReadWholeFile(ResolvePath(path), 256 * kMebibyte, text, reason);
}

std::string FolderOf(const std::string& path) {
  return fs::path(ResolvePath(path)).parent_path().string();
}

}  // namespace

int ExportTiledMap(const std::string& worldPath, const std::string& mapPath, std::ostream& err) {
  std::vector<CatalogueType> types;
  std::string error;
  if (!LoadDataSetCatalogue(types, error)) {
    err << "orbix: " << error << "\n";
    return kNothingWritten;
  }
  if (!Opens(worldPath)) {
    err << "orbix: " << worldPath << ": cannot be read\n";
    return kNothingWritten;
  }
  bool skipped = false;
  const std::vector<WorldRecord> records = RecordsAsTheGameReads(worldPath, err, skipped);
  const TiledMap map = MapFromWorld(records, types, engine.resBaseW, engine.resBaseH,
                                    FolderOf(mapPath));
  if (!WriteText(mapPath, WriteTmxMap(map))) {
    err << "orbix: " << mapPath << ": cannot be written\n";
    return kNothingWritten;
  }
  return skipped ? kPartly : kDone;
}

int ImportTiledMap(const std::string& mapPath, const std::string& worldPath, std::ostream& err) {
  std::string text;
  if (!ReadTiledFile(mapPath, text)) {
    err << "orbix: " << mapPath << ": cannot be read\n";
    return kNothingWritten;
  }
  TiledMap map;
  std::string error;
  if (!ReadTiledMap(text, FolderOf(mapPath), ReadTiledFile, map, error)) {
    err << "orbix: " << mapPath << ": " << error << "; nothing written\n";
    return kNothingWritten;
  }
  std::vector<CatalogueType> types;
  if (!LoadDataSetCatalogue(types, error)) {
    err << "orbix: " << error << "\n";
    return kNothingWritten;
  }
  const WorldFromMap world = WorldFromTiledMap(map, types);
  for (const std::string& note : world.notes) err << mapPath << ": " << note << "\n";
  if (world.records.empty() && world.tileObjects > 0) {
    err << "orbix: " << mapPath << ": no object is of a known tile type; nothing written\n";
    return kNothingWritten;
  }
  if (!WriteWorldRecords(worldPath, world.records)) {
    err << "orbix: " << worldPath << ": cannot be written (" << LastFileFailure()
        << "); nothing written\n";
    return kNothingWritten;
  }
  return world.notes.empty() ? kDone : kPartly;
}
