#include "engine/map_watch.h"

#include <cerrno>
#include <cstring>
#include <deque>
#include <filesystem>
#include <iostream>
#include <map>
#include <string>
#include <vector>

#include "config/data_set_root.h"
#include "interchange/data_set_catalogue.h"
#include "interchange/descriptor_types.h"
#include "interchange/map_file_read.h"
#include "interchange/tiled_formats.h"
#include "interchange/tiled_level_lookup.h"
#include "runtime/base/file_watch.h"
#include "runtime/base/services.h"
#include "runtime/base/text_file.h"
#include "runtime/platform/child_process.h"
#include "runtime/platform/user_folders.h"
#include "runtime/screen/images.h"
#include "state/engine_state.h"
#include "world/level_write.h"
#include "state/maker_problems.h"
#include "world/tile_catalogue.h"
#include "runtime/platform/file_system.h"

namespace fs = std::filesystem;

namespace {

// A data directory is not searched through more entries than this for project files.
constexpr int kMostEntries = 10000;

struct MapWatch {
  bool started = false;
  std::map<std::string, int> pictures;                             // file -> image
  std::map<std::string, std::pair<int, std::string>> descriptors;  // file -> type, name
  std::map<std::string, std::string> projects;                     // file -> its folder
  std::map<std::string, std::string> maps;                         // file -> level file
  ChildProcess import;
  std::string importing;            // the map being imported
  std::deque<std::string> waiting;  // maps saved meanwhile
};

MapWatch& State() {
  static MapWatch state;
  return state;
}

std::string Shown(const std::string& path) {
  std::error_code code;
  const fs::path relative = fs::relative(FilesystemPath(path), fs::current_path(code), code);
  const std::string text = relative.generic_string();
  return code || text.empty() || text.compare(0, 2, "..") == 0 ? path : text;
}

// The level a map was exported from, or empty. Only the level property is looked for: the
// game never builds the map (the import reads it, in a process of its own). A map names
// its level itself, so only a level file of this data set is ever written for it (the
// import checks the same again).
std::string LevelOfMap(const std::string& mapPath) {
  std::string text, why;
  if (!ReadMapFile(mapPath, text, why)) return "";
  const std::string named = LevelPropertyOfMap(text);
  std::string().swap(text);
  if (named.empty()) return "";
  const std::string level = JoinTiledPath(FilesystemPath(mapPath).parent_path().string(), named);
  const std::string refused = LevelWriteRefusal(level);
  if (refused.empty()) return level;
  std::cerr << "orbix: " << mapPath << ": its level '" << named
            << "' is no world file of this data set (" << refused
            << "); the map is not imported when saved\n";
  return "";
}

void WatchMapsOfProject(MapWatch& watch, const std::string& project) {
  std::string text, why;
  if (!ReadMapFile(project, text, why)) return;
  const std::vector<std::string> folders = FoldersOfProject(text);
  std::string().swap(text);  // not held while the maps are read
  const std::string home = FilesystemPath(project).parent_path().string();
  for (const std::string& folder : folders) {
    std::error_code code;
    int entries = 0;
    for (fs::directory_iterator it(FilesystemPath(JoinTiledPath(home, folder)), code), end;
         !code && it != end && ++entries < kMostEntries; it.increment(code)) {
      const fs::path file = it->path();
      if (file.extension() != ".tmx" && file.extension() != ".json") continue;
      if (!it->is_regular_file(code) || watch.maps.count(file.string())) continue;
      const std::string level = LevelOfMap(file.string());
      if (level.empty()) continue;
      watch.maps[file.string()] = level;
      WatchFile(file.string());
    }
  }
}

// Project files in the data directory and the folders right under it.
void FindProjects(MapWatch& watch) {
  std::error_code code;
  const fs::path home = fs::current_path(code);
  if (code) return;
  std::vector<fs::path> folders = {home};
  int entries = 0;
  for (fs::directory_iterator it(home, code), end; !code && it != end && ++entries < kMostEntries;
       it.increment(code)) {
    std::error_code kind;
    if (it->is_directory(kind)) folders.push_back(it->path());
  }
  for (const fs::path& folder : folders) {
    for (fs::directory_iterator it(folder, code), end;
         !code && it != end && ++entries < kMostEntries; it.increment(code)) {
      if (it->path().extension() != ".tiled-project") continue;
      const std::string project = it->path().string();
      if (!watch.projects.count(project)) WatchFile(project);
      watch.projects[project] = folder.string();
      WatchMapsOfProject(watch, project);
    }
    code.clear();
  }
}

void WatchCatalogue(MapWatch& watch) {
  const EngineState& e = engine;
  for (int image = 0; image <= e.editor.paletteLast; ++image) {
    const std::string picture = TypePicturePath(image);
    if (picture.empty() || watch.pictures.count(picture)) continue;
    watch.pictures[picture] = image;
    WatchFile(picture);
  }
  const std::vector<std::string> names = TypeNames();
  for (int type = 0; type < static_cast<int>(names.size()); ++type) {
    const std::string descriptor = DescriptorFilePath(names[type]);
    watch.descriptors[descriptor] = {type, names[type]};
    WatchFile(descriptor);
  }
}

std::string ProgramPath() { return ProgramFile().string(); }

// The program's own --import-tiled, in a process of its own: it may load what it likes
// without touching the running game, and says what it says on standard error.
void StartImport(MapWatch& watch, const std::string& map) {
  const std::string program = ProgramPath();
  const auto found = watch.maps.find(map);
  if (program.empty() || found == watch.maps.end()) return;
  std::error_code code;
  const std::string data = fs::current_path(code).string();
  // The import needs standard error alone: the game's window, sound and watches stay its own.
  const int failed = watch.import.Start(
      {program, "--import-tiled", map, found->second, "--data", data});
  if (failed != 0) {
    std::cerr << "orbix: " << Shown(map) << " saved but cannot be imported ("
              << std::strerror(failed) << "); " << Shown(found->second) << " stays as it was\n";
    return;
  }
  watch.importing = map;
}

void LookAfterImport(MapWatch& watch) {
  if (watch.import.Started()) {
    const int code = watch.import.TakeExitCode();
    if (code < 0) return;
    const std::string level = watch.maps[watch.importing];
    if (code == 0 || code == 1) {
      std::cerr << "orbix: " << Shown(watch.importing) << " saved: imported into " << Shown(level)
                << (code == 1 ? ", with the things named above left out" : "") << "\n";
    } else {
      std::cerr << "orbix: " << Shown(watch.importing) << " saved but not imported; "
                << Shown(level) << " stays as it was\n";
    }
    watch.importing.clear();
  }
  if (!watch.waiting.empty()) {
    const std::string next = watch.waiting.front();
    watch.waiting.pop_front();
    StartImport(watch, next);
  }
}

void ReloadPicture(const std::string& file, int image) {
  EngineState& e = engine;
  const std::string named = "picture '" + ReportedName(file) + "'";
  MakerProblems().ForgetWhere(
      [&](const MakerProblem& p) { return p.text.compare(0, named.size(), named) == 0; });
  // As start-up loaded it: with PICTUREALPHA a picture keeps its alpha channel.
  if (!LoadImageSurface(image, file, TileImageMode())) {
    std::cerr << "orbix: " << Shown(file)
              << " changed but cannot be loaded; the picture stays as it was\n";
    return;
  }
  SetKeyColour(image, PackColour(255, 255, 255));
  if (image < static_cast<int>(e.typeWidth.size())) {
    e.typeWidth[image] = static_cast<float>(ImageSurfaceWidth(image));
    e.typeHeight[image] = static_cast<float>(ImageSurfaceHeight(image));
  }
}

// Read as start-up reads it; a descriptor that was removed is not made again here.
void ReloadDescriptor(const std::string& file, int type, const std::string& name) {
  EngineState& e = engine;
  TextFile open = TextFile::OpenForRead(file);
  if (!open) return;
  open.Close();
  if (type >= static_cast<int>(e.tileTypes.size())) return;
  MakerProblems().ForgetFile(file);
  const std::string selected = e.paths.typeName;
  e.paths.typeName = name;
  LoadTypeDescriptor(type);
  e.paths.typeName = selected;
}

}  // namespace

void WatchDataSetFiles() {
  MapWatch& watch = State();
  if (!watch.started) {
    watch.started = true;
    WatchCatalogue(watch);
    FindProjects(watch);
  }
  LookAfterImport(watch);
}

bool ReloadChangedDataFile(const std::string& file) {
  MapWatch& watch = State();
  if (const auto map = watch.maps.find(file); map != watch.maps.end()) {
    const std::string level = LevelOfMap(file);
    if (!level.empty()) map->second = level;
    if (watch.import.Started()) {
      if (watch.waiting.empty() || watch.waiting.back() != file) watch.waiting.push_back(file);
    } else {
      StartImport(watch, file);
    }
    return true;
  }
  if (watch.projects.count(file)) {
    WatchMapsOfProject(watch, file);
    return true;
  }
  if (const auto picture = watch.pictures.find(file); picture != watch.pictures.end()) {
    ReloadPicture(file, picture->second);
    return true;
  }
  if (const auto descriptor = watch.descriptors.find(file); descriptor != watch.descriptors.end()) {
    ReloadDescriptor(file, descriptor->second.first, descriptor->second.second);
    return true;
  }
  return false;
}
