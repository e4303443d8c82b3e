/*
 * Pairs each file of the configuration chain with the key table its reader knows.
 * ConfigurationFiles names each file by a title and by the key or fixed path that names it, while
 * SettingsFilesRead names it by the path held for this run; both list the same six files in the
 * same order.
 */
#include "config/setting_tables.h"

#include "config/data_set_root.h"
#include "config/setting_keys.h"
#include "state/engine_state.h"

std::vector<SettingsFile> ConfigurationFiles() {
  return {
      {"root file", kRootSettingsFile, RootSettingKeys()},
      {"application settings", setting_key::kAppSettingsFile, AppSettingKeys()},
      {"paths file", setting_key::kPathsFile, PathSettingKeys()},
      {"codec settings", setting_key::kCodecSettingsFile, CodecSettingKeys()},
      {"map settings", setting_key::kMapSettingsFile, MapSettingKeys()},
      {"GUI settings", setting_key::kGuiSettingsFile, GuiSettingKeys()},
  };
}

std::vector<SettingsFileRead> SettingsFilesRead() {
  const EngineState& e = engine;
  // Each path is copied as it stands in the engine state at the time of the call, without being
  // resolved.
  return {
      {e.paths.iniFilePath, RootSettingKeys()},   {e.config.appIniScriptPath, AppSettingKeys()},
      {e.config.appPathsFile, PathSettingKeys()}, {e.config.codecsIniPath, CodecSettingKeys()},
      {e.config.mapIniPath, MapSettingKeys()},    {e.config.guiIniPath, GuiSettingKeys()},
  };
}
