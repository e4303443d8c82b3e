#pragma once
// The keys each configuration reader knows, in its own order, for tools that describe or
// check data sets (the data reference).
#include <span>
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
