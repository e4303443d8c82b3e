#include "config/app_config.h"
#include "config/keyed_file.h"
#include "config/setting_tables.h"
#include "runtime/base/text.h"
#include "state/engine_state.h"
#include "state/level_numbers.h"

namespace {

// Configured paths are relative to the start-up directory, joined without a separator:
// directory values carry their own trailing backslash.
std::string InAppDirectory(const std::string& value) { return engine.appDirectory + value; }

const KeyedSetting kPathSettings[] = {
    {"GFXPATH", [](const std::string& v) { engine.gfxPath = InAppDirectory(v); }},
    {"SNDPATH", [](const std::string& v) { engine.sndPath = InAppDirectory(v); }},
    {"MAPENV", [](const std::string& v) { engine.mapIniPath = InAppDirectory(v); }},
    {"DEVELOPEPATH", [](const std::string& v) { engine.developePath = InAppDirectory(v); }},
    {"DESCRIPTOR", [](const std::string& v) { engine.descriptorPath = InAppDirectory(v); }},
    {"TILEINI", [](const std::string& v) { engine.tileIniPath = InAppDirectory(v); }},
    {"GUIINI", [](const std::string& v) { engine.guiIniPath = InAppDirectory(v); }},
    {"CODECS", [](const std::string& v) { engine.codecsIniPath = InAppDirectory(v); }},
    {"THEGAME",
     [](const std::string& v) {
       engine.gameBasePath = InAppDirectory(v);
       engine.levelFileExtension = ".dll";
       engine.loadedLevel = level_number::kTitle;
       engine.currentLevel = level_number::kTitle;
     }},
    {"TITLETEXT", [](const std::string& v) { engine.titleTextPath = InAppDirectory(v); }},
    {"CREDITTEXT", [](const std::string& v) { engine.creditTextPath = InAppDirectory(v); }},
    {"PROMO", [](const std::string& v) { engine.promo = TextToInt(v); }, true},
};

}  // namespace

void ReadPathSettings(const std::string& name) {
  if (!ReadKeyedFile(name, kPathSettings)) ReportFileError(name);
}

std::span<const KeyedSetting> PathSettingKeys() { return kPathSettings; }
