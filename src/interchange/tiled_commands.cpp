#include "interchange/tiled_commands.h"

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <map>
#include <sstream>
#include <system_error>
#include <vector>

#include "config/data_set_root.h"
#include "interchange/data_set_catalogue.h"
#include "interchange/descriptor_types.h"
#include "interchange/descriptor_write.h"
#include "interchange/map_file_read.h"
#include "interchange/note_summary.h"
#include "interchange/tiled_conversion.h"
#include "interchange/tiled_formats.h"
#include "interchange/tiled_previews.h"
#include "interchange/world_changes.h"
#include "runtime/base/directory_visit.h"
#include "runtime/base/file_backup.h"
#include "runtime/base/path_resolve.h"
#include "runtime/base/text_file.h"
#include "runtime/base/whole_file.h"
#include "runtime/base/write_confinement.h"
#include "runtime/platform/file_system.h"
#include "state/engine_state.h"
#include "world/level_write.h"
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
// Each record it skips is named on `err` when one is given.
std::vector<WorldRecord> RecordsAsTheGameReads(const std::string& path, const std::string& shown,
                                               std::ostream* err, bool& skipped) {
  std::vector<WorldRecord> records;
  SetWorldReadHook([&](const WorldRecordRead& told) {
    if (told.outcome != RecordOutcome::kMade) {
      if (err) *err << shown << ":" << told.line << ": " << OutcomeText(told.outcome) << "\n";
      skipped = true;
    } else if (told.object < static_cast<int>(records.size())) {
      records[told.object] = told.record;  // a marker other than TILE rewrites the object
    } else {
      records.push_back(told.record);
    }
  });
  LoadLevelWorld(path);
  SetWorldReadHook({});
  return records;
}

// Written whole or not at all, as every file the program writes.
bool WriteText(const std::string& path, const std::string& text) {
  TextFile file = TextFile::Create(path);
  if (!file) return false;
  std::istringstream lines(text);
  std::string line;
  while (std::getline(lines, line)) file.WriteLine(line);
  return file.Close();
}

// The folder the data set is in: the one given, or the nearest above the world file that
// holds one, or the current one; empty after a line on `err` when there is none.
fs::path DataDirectory(const TiledRequest& request, const std::string& worldPath,
                       std::ostream& err) {
  std::error_code code;
  if (!request.dataDirectory.empty()) {
    const fs::path given = fs::absolute(FilesystemPath(request.dataDirectory), code);
    if (!code && HoldsDataSet(given)) return given;
    err << "orbix: " << request.dataDirectory << ": no data set (no _DATA/ini.txt in it)\n";
    return {};
  }
  const fs::path world = fs::absolute(FilesystemPath(ResolvePath(worldPath)), code);
  for (fs::path folder = world.parent_path(); !folder.empty(); folder = folder.parent_path()) {
    if (HoldsDataSet(folder)) return folder;
    if (folder == folder.root_path()) break;
  }
  // A world kept outside any data set (a copy, a test) goes with the data set it is run in.
  const fs::path here = fs::current_path(code);
  if (!code && HoldsDataSet(here)) return here;
  err << "orbix: " << worldPath << ": no folder above it, nor the current one, holds a data "
      << "set (_DATA/ini.txt); name one with --data DIR\n";
  return {};
}

// Why the file (absolute, and as the user gave it) cannot be made there when its folder is
// the reason; empty otherwise.
std::string MissingFolder(const fs::path& file, const std::string& shown) {
  std::error_code code;
  if (fs::is_directory(file.parent_path(), code)) return "";
  const fs::path given = FilesystemPath(shown).parent_path();
  return "the folder '" + (given.empty() ? file.parent_path() : given).string() +
         "' does not exist";
}

// The paths the user gave, made absolute before the command moves into the data directory.
std::string Absolute(const std::string& path) {
  std::error_code code;
  const fs::path absolute = fs::absolute(FilesystemPath(ResolvePath(path)), code);
  return code ? path : absolute.string();
}

bool IsTitleLevel(const std::string& world) {
  std::error_code code;
  return fs::equivalent(FilesystemPath(world),
                        FilesystemPath(ResolvePath(engine.config.gameBasePath + "0" +
                                                   engine.config.levelFileExtension)),
                        code);
}

std::string TypeText(int type, const std::vector<CatalogueType>& types) {
  const std::string number = "type " + std::to_string(type);
  if (type < 0 || type >= static_cast<int>(types.size()) || types[type].name.empty()) return number;
  return types[type].name + " (" + number + ")";
}

std::map<int, int> ObjectsPerLayer(const std::vector<WorldRecord>& records) {
  std::map<int, int> count;
  for (const WorldRecord& r : records) count[r.layer] += 1;
  return count;
}

// Lines refusing the import: a world with nothing in it, or layers emptied that held objects.
std::vector<std::string> Shrinkings(const std::vector<WorldRecord>& before,
                                    const std::vector<WorldRecord>& after,
                                    const std::string& worldShown) {
  std::vector<std::string> lines;
  if (after.empty()) {
    lines.push_back("the map has no object the world can take");
    return lines;
  }
  std::map<int, int> now = ObjectsPerLayer(after);
  for (const auto& [layer, count] : ObjectsPerLayer(before)) {
    if (now[layer] == 0)
      lines.push_back("layer " + std::to_string(layer) + " holds " + std::to_string(count) +
                      " objects in " + worldShown + " and would hold none");
  }
  return lines;
}

// The folder a command writes in: the data directory for a file named inside it (by the path
// as given, so that a link inside that leads out is refused rather than followed), else the
// folder the file was named in.
std::string WritableFolder(const fs::path& data, const std::string& file) {
  const fs::path named = FilesystemPath(file).lexically_normal();
  const fs::path inside = named.lexically_relative(data.lexically_normal());
  if (!inside.empty() && *inside.begin() != "..") return data.string();
  return named.parent_path().string();
}

// The previews of the pictures Tiled would show otherwise than the game, in a folder beside
// the map; per type, the path the map names it by (empty: the picture itself).
std::vector<std::string> WritePreviews(const std::vector<CatalogueType>& types,
                                       const fs::path& mapFolder, const std::string& mapShown,
                                       std::ostream& err, bool& skipped) {
  std::vector<std::string> previews(types.size());
  std::error_code code;
  // A previews folder that leads out of the maps folder is refused once, not per picture.
  const fs::path folder = mapFolder / kPreviewFolder;
  if (const std::string refused = WriteRefusal(WriteConfinementRoot(), (folder / ".png").string());
      !refused.empty()) {
    err << "orbix: " << mapShown << ": no previews written (" << folder.string() << ": " << refused
        << "); Tiled shows the pictures themselves\n";
    skipped = true;
    return previews;
  }
  for (size_t k = 0; k < types.size(); ++k) {
    if (types[k].picture.empty()) continue;
    const std::string relative = std::string(kPreviewFolder) + "/" +
                                 PreviewFileName(types[k], static_cast<int>(k));
    std::string png, why;
    const Preview made = MakePreviewPng(types[k], png, why);
    if (made == Preview::kNotNeeded) continue;
    if (const std::string refused = WriteRefusal(WriteConfinementRoot(),
                                                 (mapFolder / relative).string());
        !refused.empty()) {
      err << "orbix: " << mapShown << ": no preview of " << types[k].picture << " (" << relative
          << ": " << refused << "); Tiled shows the picture itself\n";
      skipped = true;
      continue;
    }
    fs::create_directory(mapFolder / kPreviewFolder, code);
    if (made == Preview::kFailed ||
        !ReplaceFile((mapFolder / relative).string(), png, LinkAtTarget::kReplace, why)) {
      err << "orbix: " << mapShown << ": no preview of " << types[k].picture << " (" << why
          << "); Tiled shows the picture itself\n";
      skipped = true;
      continue;
    }
    previews[k] = relative;
  }
  return previews;
}

}  // namespace

int ExportTiledMap(const TiledRequest& request, std::ostream& err) {
  const std::string worldPath = Absolute(request.from);
  const std::string mapPath = Absolute(request.to);
  const fs::path data = DataDirectory(request, request.from, err);
  if (data.empty()) return kNothingWritten;
  DirectoryVisit inside(data);
  std::vector<CatalogueType> types;
  std::string error;
  if (!inside.entered() || !LoadDataSetCatalogue(types, error)) {
    err << "orbix: " << (inside.entered() ? error : "cannot enter " + data.string()) << "\n";
    return kNothingWritten;
  }
  std::string text, why;
  if (!ReadMapFile(worldPath, text, why)) {
    err << "orbix: " << request.from << ": cannot be read: " << why << "\n";
    return kNothingWritten;
  }
  bool skipped = false;
  const std::vector<WorldRecord> records = RecordsAsTheGameReads(worldPath, request.from, &err,
                                                                 skipped);
  if (const std::string missing = MissingFolder(FilesystemPath(mapPath), request.to);
      !missing.empty()) {
    err << "orbix: " << request.to << ": cannot be written: " << missing << "\n";
    return kNothingWritten;
  }
  const fs::path mapFolder = FilesystemPath(mapPath).parent_path();
  // The map, its previews and the project go into the folder the map was named in, and
  // nowhere else.
  const WriteConfinementVisit confined(mapFolder.string());
  if (const std::string refused = WriteRefusal(WriteConfinementRoot(), mapPath); !refused.empty()) {
    err << "orbix: " << request.to << ": cannot be written: " << refused << "\n";
    return kNothingWritten;
  }
  const std::vector<std::string> previews = WritePreviews(types, mapFolder, request.to, err,
                                                          skipped);
  TiledMap map = MapFromWorld(records, types, engine.config.resBaseW, engine.config.resBaseH,
                              mapFolder.string(), previews);
  std::error_code code;
  map.properties.push_back(
      {.name = kLevelProperty,
       .type = "file",
       .value = fs::relative(FilesystemPath(worldPath), mapFolder, code).generic_string()});
  if (!WriteText(mapPath, WriteTmxMap(map))) {
    err << "orbix: " << request.to << ": cannot be written (" << LastFileFailure() << ")\n";
    return kNothingWritten;
  }
  // The project gives Tiled the descriptor's fields and their types; it is the same for
  // every map of the folder.
  const fs::path project = mapFolder / kTiledProjectFile;
  if (std::string reason = WriteRefusal(WriteConfinementRoot(), project.string());
      !reason.empty()) {
    err << "orbix: " << project.string() << ": cannot be written: " << reason << "\n";
    skipped = true;
  } else if (!ReplaceFile(project.string(), TiledProjectText(), LinkAtTarget::kReplace, reason)) {
    err << "orbix: " << project.string() << ": cannot be written (" << reason << ")\n";
    skipped = true;
  }
  // The first map exported into a folder is the one `tiled orbix.tiled-project` opens; a
  // session there already is Tiled's (it keeps what was open) and stays as it is.
  const fs::path session = mapFolder / kTiledSessionFile;
  if (!fs::exists(session, code)) {
    const std::string map = FilesystemPath(mapPath).filename().generic_string();
    if (std::string reason;
        !ReplaceFile(session.string(), TiledSessionText(map), LinkAtTarget::kReplace, reason)) {
      err << "orbix: " << session.string() << ": cannot be written (" << reason << ")\n";
      skipped = true;
    }
  }
  return skipped ? kPartly : kDone;
}

int ImportTiledMap(const TiledRequest& request, std::ostream& out, std::ostream& err) {
  const std::string mapPath = Absolute(request.from);
  const std::string worldPath = Absolute(request.to);
  std::string text, why;
  if (!ReadMapFile(mapPath, text, why)) {
    err << "orbix: " << request.from << ": cannot be read: " << why << "\n";
    return kNothingWritten;
  }
  TiledMap map;
  std::string error;
  if (!ReadTiledMap(text, FilesystemPath(mapPath).parent_path().string(), ReadMapFile, map,
                    error)) {
    err << "orbix: " << request.from << ": " << error << "; nothing written\n";
    return kNothingWritten;
  }
  text.clear();
  const fs::path data = DataDirectory(request, request.to, err);
  if (data.empty()) return kNothingWritten;
  DirectoryVisit inside(data);
  std::vector<CatalogueType> types;
  if (!inside.entered() || !LoadDataSetCatalogue(types, error)) {
    err << "orbix: " << (inside.entered() ? error : "cannot enter " + data.string()) << "\n";
    return kNothingWritten;
  }
  // The world and its backup go into the data set (or the folder the world was named in),
  // and only into a level file.
  const WriteConfinementVisit confined(WritableFolder(data, worldPath));
  if (const std::string refused = LevelWriteRefusal(worldPath); !refused.empty()) {
    err << "orbix: " << request.to << ": cannot be written: " << refused << "; nothing written\n";
    return kNothingWritten;
  }
  const size_t table = engine.objects.size();
  const bool title = IsTitleLevel(worldPath);
  WorldFromMap world = WorldFromTiledMap(map, types, table);
  std::error_code code;
  const bool replacing = fs::exists(FilesystemPath(worldPath), code);
  bool ignored = false;
  const std::vector<WorldRecord> before = replacing ? RecordsAsTheGameReads(worldPath, request.to,
                                                                            nullptr, ignored)
                                                    : std::vector<WorldRecord>{};
  if (!before.empty() && !world.records.empty() && before[0].type != world.records[0].type) {
    world.notes.push_back("object 0 is " + TypeText(world.records[0].type, types) + " where " +
                          request.to + " has " + TypeText(before[0].type, types) +
                          ": the game takes object 0 for " +
                          (title ? "the title's marker" : "the player"));
  }
  for (const std::string& note : SummarizedNotes(world.notes))
    err << request.from << ": " << note << "\n";
  if (request.dryRun) {
    out << DescribeChanges(before, world.records, world.ids, request.to);
  }
  const std::vector<std::string> shrinkings = Shrinkings(before, world.records, request.to);
  if (!shrinkings.empty() && !request.force) {
    for (const std::string& line : shrinkings)
      err << "orbix: " << request.from << ": " << line << "; nothing written (--force writes it)\n";
    return kNothingWritten;
  }
  int outcome = world.notes.empty() ? kDone : kPartly;
  if (request.dryRun) {
    WriteDescriptorEdits(world.descriptorEdits, types, true, out, err);
    out << "nothing written (--dry-run)\n";
    return outcome;
  }
  if (const std::string missing = MissingFolder(FilesystemPath(worldPath), request.to);
      !missing.empty()) {
    err << "orbix: " << request.to << ": cannot be written: " << missing << "; nothing written\n";
    return kNothingWritten;
  }
  if (replacing && !fs::is_regular_file(FilesystemPath(worldPath), code)) {
    err << "orbix: " << request.to << ": cannot be replaced: it is not a regular file; nothing "
        << "written\n";
    return kNothingWritten;
  }
  // A file this user may not write is refused before any copy of it is made.
  const int denied = replacing ? WriteAccess(worldPath) : 0;
  if (denied != 0) {
    err << "orbix: " << request.to << ": cannot be written (" << ErrorText(denied)
        << "); nothing written\n";
    return kNothingWritten;
  }
  if (replacing && !KeepBackupCopy(worldPath)) {
    err << "orbix: " << request.to << ".bak: the copy of the world being replaced cannot be "
        << "written; nothing written\n";
    return kNothingWritten;
  }
  if (!WriteWorldRecords(worldPath, world.records)) {
    err << "orbix: " << request.to << ": cannot be written (" << LastFileFailure()
        << "); nothing written\n";
    return kNothingWritten;
  }
  if (!WriteDescriptorEdits(world.descriptorEdits, types, false, out, err)) outcome = kPartly;
  return outcome;
}
