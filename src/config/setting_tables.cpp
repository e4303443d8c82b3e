#include "config/setting_tables.h"

#include "config/data_set_root.h"
#include "state/engine_state.h"

std::vector<SettingsFile> ConfigurationFiles() {
  return {
      {"root file", kRootSettingsFile, RootSettingKeys()},
      {"application settings", "DEFAULTINISCRIPT", AppSettingKeys()},
      {"paths file", "APPINIFILE", PathSettingKeys()},
      {"codec settings", "CODECS", CodecSettingKeys()},
      {"map settings", "MAPENV", MapSettingKeys()},
      {"GUI settings", "GUIINI", GuiSettingKeys()},
  };
}

std::vector<SettingsFileRead> SettingsFilesRead() {
  const EngineState& e = engine;
  return {
      {e.iniFilePath, RootSettingKeys()},  {e.appIniScriptPath, AppSettingKeys()},
      {e.appPathsFile, PathSettingKeys()}, {e.codecsIniPath, CodecSettingKeys()},
      {e.mapIniPath, MapSettingKeys()},    {e.guiIniPath, GuiSettingKeys()},
  };
}
