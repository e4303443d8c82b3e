#include "config/setting_tables.h"

#include "config/data_set_root.h"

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
