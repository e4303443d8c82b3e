/*
 * Holds the key table of the paths file. Each path value is prefixed with
 * engine.paths.appDirectory by plain concatenation, so appDirectory must be set before
 * ReadPathSettings, and directory values must carry their own trailing backslash. LEVELPREFIX also
 * fixes the level file extension and puts both the loaded and the current level back at the title.
 * A file that cannot be opened ends the program through ReportFileError.
 */
#include "config/app_config.h"
#include "config/data_set_root.h"
#include "config/keyed_file.h"
#include "config/setting_keys.h"
#include "config/setting_tables.h"
#include "runtime/base/text.h"
#include "state/engine_state.h"
#include "state/level_numbers.h"

namespace {

// Configured paths are relative to the start-up directory, joined without a separator:
// directory values carry their own trailing backslash.
std::string InAppDirectory(const std::string& value) { return engine.paths.appDirectory + value; }

namespace k = setting_key;

// The prefix is taken when a record applies, so changing appDirectory later leaves stored paths
// unchanged.
const KeyedSetting kPathSettings[] = {
    {.key = k::kGfxPath,
     .apply = [](const std::string& v) { engine.config.gfxPath = InAppDirectory(v); },
     .words = "folder of the pictures (ends in `\\`)"},
    {.key = k::kSndPath,
     .apply = [](const std::string& v) { engine.config.sndPath = InAppDirectory(v); },
     .words = "folder of the sounds and music (ends in `\\`)"},
    {.key = k::kMapSettingsFile,
     .apply = [](const std::string& v) { engine.config.mapIniPath = InAppDirectory(v); },
     .words = "the map settings file"},
    {.key = k::kDevelopePath,
     .apply = [](const std::string& v) { engine.config.developePath = InAppDirectory(v); },
     .words = "folder of the editor's world files `FDEVWORLD.dll` and `DEVWORLD.dll`"},
    {.key = k::kDescriptorPath,
     .apply = [](const std::string& v) { engine.config.descriptorPath = InAppDirectory(v); },
     .words = "folder of the type descriptors: type NAME is described by NAME.dll there"},
    {.key = k::kTypeList,
     .apply = [](const std::string& v) { engine.config.tileIniPath = InAppDirectory(v); },
     .words = "the tile type list"},
    {.key = k::kGuiSettingsFile,
     .apply = [](const std::string& v) { engine.config.guiIniPath = InAppDirectory(v); },
     .words = "the GUI settings file (the editor's palette)"},
    {.key = k::kCodecSettingsFile,
     .apply = [](const std::string& v) { engine.config.codecsIniPath = InAppDirectory(v); },
     .words = "the codec settings file (file extensions)"},
    {.key = k::kLevelPrefix,
     .apply =
         [](const std::string& v) {
           // Example from the words: `LEVELS\LEVEL` gives level 1 as `LEVELS\LEVEL1.dll`.
           engine.config.gameBasePath = InAppDirectory(v);
           // The extension is always kDataFileExtension, whatever value was given.
           engine.config.levelFileExtension = kDataFileExtension;
           // Each LEVELPREFIX record resets both level numbers to the title.
           engine.flow.loadedLevel = level_number::kTitle;
           engine.flow.currentLevel = level_number::kTitle;
         },
     .words = "start of the level file names: level n is this + n + `.dll` (`LEVELS\\LEVEL` "
              "gives `LEVELS\\LEVEL1.dll`, `LEVELS\\LEVEL-1.dll`)"},
    {.key = k::kTitleText,
     .apply = [](const std::string& v) { engine.config.titleTextPath = InAppDirectory(v); },
     .words = "optional: a text file whose lines (at most 6) the title shows in place of the "
              "engine's name, start and update lines; see Overlays"},
    {.key = k::kCreditText,
     .apply = [](const std::string& v) { engine.config.creditTextPath = InAppDirectory(v); },
     .words = "optional: a text file whose lines (at most 6) the title shows in place of the "
              "engine's three credit lines; see Overlays"},
    {.key = k::kPromo,
     .apply = [](const std::string& v) { engine.config.promo = TextToInt(v); },
     .number = true,
     .words = "see Overlays: the one value that hides the debug text"},
};

}  // namespace

void ReadPathSettings(const std::string& name) {
  // ReportFileError does not return, so a failed open never falls through.
  if (!ReadKeyedFile(name, kPathSettings)) ReportFileError(name);
}

// Exposes the same static table that ReadPathSettings applies.
std::span<const KeyedSetting> PathSettingKeys() { return kPathSettings; }
