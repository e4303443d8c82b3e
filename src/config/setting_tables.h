#pragma once
// The keys each configuration reader knows, in its own order, for tools that describe or
// check data sets (the data reference).
#include <span>
#include <string>
#include <vector>

#include "config/keyed_file.h"

struct SettingsFile {
  const char* title;    // how designers call the file
  const char* namedBy;  // the key (of an earlier file) that names it, or its fixed path
  std::span<const KeyedSetting> keys;
};

// The files of the configuration chain in the order start-up reads them.
std::vector<SettingsFile> ConfigurationFiles();

std::span<const KeyedSetting> RootSettingKeys();
std::span<const KeyedSetting> AppSettingKeys();
std::span<const KeyedSetting> PathSettingKeys();
std::span<const KeyedSetting> CodecSettingKeys();
std::span<const KeyedSetting> GuiSettingKeys();
std::span<const KeyedSetting> MapSettingKeys();

// A file of the chain as this run read it: its path and the keys its reader knows.
struct SettingsFileRead {
  std::string path;
  std::span<const KeyedSetting> keys;
};

// The files of the chain this run read, in the order start-up reads them, by the paths the
// engine took from the files before them.
std::vector<SettingsFileRead> SettingsFilesRead();
