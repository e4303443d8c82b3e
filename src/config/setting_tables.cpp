#include "config/setting_tables.h"

std::vector<SettingsFile> ConfigurationFiles() {
  return {
      {"root file", "_DATA\\ini.txt (fixed)", RootSettingKeys()},
      {"application settings", "DEFAULTINISCRIPT", AppSettingKeys()},
      {"paths file", "APPINIFILE", PathSettingKeys()},
      {"codec settings", "CODECS", CodecSettingKeys()},
      {"map settings", "MAPENV", MapSettingKeys()},
      {"GUI settings", "GUIINI", GuiSettingKeys()},
  };
}
