#include "interchange/data_set_catalogue.h"

#include "config/app_config.h"
#include "config/data_set_root.h"
#include "config/map_settings.h"
#include "runtime/base/path_resolve.h"
#include "runtime/base/text_file.h"
#include "runtime/draw/quads.h"
#include "runtime/screen/display.h"
#include "runtime/process/runtime_services.h"
#include "runtime/screen/images.h"
#include "state/engine_state.h"
#include "world/object_table.h"
#include "world/tile_catalogue.h"

namespace {

bool Opens(const std::string& path) { return static_cast<bool>(TextFile::OpenForRead(path)); }

// The configuration readers end the program on a missing file; asked first, they never do.
bool ReadConfiguration(std::string& error) {
  EngineState& e = engine;
  const auto missing = [&error](const std::string& path) {
    error = "'" + ResolvePath(path) +
            "' cannot be opened: this is not a data set orbix can start on";
    return false;
  };
  if (!Opens(e.paths.iniFilePath)) return missing(e.paths.iniFilePath);
  ReadRootIni(e.paths.iniFilePath);
  if (!Opens(e.config.appIniScriptPath)) return missing(e.config.appIniScriptPath);
  ReadAppSettings(e.config.appIniScriptPath);
  if (!Opens(e.config.appPathsFile)) return missing(e.config.appPathsFile);
  ReadPathSettings(e.config.appPathsFile);
  if (Opens(e.config.codecsIniPath)) ReadCodecSettings();
  ReadTileTypeList();
  if (!Opens(e.config.mapIniPath)) return missing(e.config.mapIniPath);
  ReadMapSettings();
  // Start-up would make the graphics list; a command that writes one file makes no other.
  if (!Opens(e.config.tileFile)) return missing(e.config.tileFile);
  return true;
}

// Key and value line pairs, as the descriptor reader takes them; a key given twice keeps
// its last value in its first place.
std::vector<std::pair<std::string, std::string>> DescriptorValues(const std::string& name) {
  std::vector<std::pair<std::string, std::string>> values;
  TextFile file = TextFile::OpenForRead(DescriptorFilePath(name));
  if (!file) return values;
  while (!file.AtEnd()) {
    std::string key = file.ReadLine();
    std::string value = file.ReadLine();
    if (key.empty()) continue;
    bool known = false;
    for (auto& [k, v] : values) {
      if (k == key) v = value, known = true;
    }
    if (!known) values.emplace_back(std::move(key), std::move(value));
  }
  file.Close();
  return values;
}

}  // namespace

std::vector<std::string> TypeNames() {
  std::vector<std::string> names;
  TextFile file = TextFile::OpenForRead(engine.config.tileIniPath);
  if (!file) return names;
  for (;;) {
    names.push_back(file.ReadLine());
    if (file.AtEnd() || names.back() == "POINTER") break;
  }
  file.Close();
  return names;
}

bool LoadDataSetCatalogue(std::vector<CatalogueType>& types, std::string& error) {
  EngineState& e = engine;
  e = EngineState{};
  StartRuntimeServices();
  CloseDisplay();  // no pictures but this data set's
  InitQuadSystem();
  SetStartValues();
  e.paths.appDirectory = CurrentDirectoryPath();
  e.paths.iniFilePath = RootSettingsPath(e.paths.appDirectory);
  if (!ReadConfiguration(error)) return false;
  LoadTileImages();
  ResetObjectTable();
  // Objects are placed on a screen of the design size, so that their screen values are
  // their design values.
  e.config.screenWidth = static_cast<float>(e.config.resBaseW);
  e.config.screenHeight = static_cast<float>(e.config.resBaseH);
  e.world.baseAspect = e.config.screenWidth / e.config.screenHeight;
  const std::vector<std::string> names = TypeNames();
  types.clear();
  for (int type = 0; type < static_cast<int>(e.tileTypes.size()); ++type) {
    CatalogueType t;
    if (type < static_cast<int>(names.size())) t.name = names[type];
    t.picture = TypePicturePath(type);
    if (!t.picture.empty()) {
      t.width = ImageSurfaceWidth(type);
      t.height = ImageSurfaceHeight(type);
    }
    t.descriptor = DescriptorValues(t.name);
    types.push_back(std::move(t));
  }
  return true;
}
