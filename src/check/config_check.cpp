/*
 * Reads the configuration chain in the engine's order, from the root through the application,
 * paths, codec, GUI and map settings files. Each file is read only when the file naming it opens.
 * While the readers run, NoteRecord observes every keyed record to judge colours and screen sizes,
 * and it stores the usable width and height in a ChainReading that the window check uses
 * afterwards. Once the chain is read, further checks judge the window mode, the editor settings,
 * the palette item size and the development folder from the settings left in the engine state.
 */
#include "check/config_check.h"

#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <system_error>

#include "state/reference_sections.h"
#include "config/app_config.h"
#include "config/keyed_file.h"
#include "config/map_settings.h"
#include "config/setting_bounds.h"
#include "config/setting_keys.h"
#include "runtime/base/path_resolve.h"
#include "runtime/base/text.h"
#include "runtime/base/text_file.h"
#include "state/engine_state.h"
#include "runtime/platform/file_system.h"

namespace {

namespace k = setting_key;

// Handed to NoteRecord through the observer's void* context, so the observer and ReadChain share
// one report.
struct ChainReading {
  CheckReport& report;
  // The window's size as the records give it, before start-up would replace one that
  // cannot work.
  int width = 0, height = 0;
};

// The reader reports unknown keys, repeats and values that are not numbers; the sizes of the
// screen are judged here, by what a screen can be.
void NoteRecord(const KeyedRecord& record, void* context) {
  ChainReading& reading = *static_cast<ChainReading*>(context);
  // Records of no known setting are left to the reader's own reporting.
  if (!record.setting) return;
  const SettingBound bound = record.setting->bound;
  if (bound == SettingBound::kColour && !UsableColour(record.value)) {
    // The report names the value line, two after the record's line (the same offset ValueLine
    // uses), and quotes at most 40 characters of the value.
    reading.report.Add(record.path, record.line + 2,
                       record.key + ": '" + record.value.substr(0, 40) +
                           "' is not a colour (red, green and blue from 0 to 255, such as 0,0,40); "
                           "the record is not used, and " +
                           kWithoutClearColour + SeeReference(ReferenceSection::kConfiguration));
    return;
  }
  // Only screen sizes are judged further; every other bound passes.
  if (bound != SettingBound::kScreenSize) return;
  const std::optional<int> size = UsableSize(record.value);
  if (!size) {
    reading.report.Add(
        record.path, record.line + 2,
        record.key + ": '" + record.value.substr(0, 40) +
            "' cannot work (0, negative, not a number or too large); the record is not used" +
            SeeReference(ReferenceSection::kConfiguration));
    return;
  }
  // A width or height is kept only when usable; otherwise it stays 0, which the window check in
  // ReadChain then judges.
  if (record.key == k::kWidth) reading.width = *size;
  if (record.key == k::kHeight) reading.height = *size;
}

// Reports a file named by `key` in `namingFile` that cannot be opened; true when it opens.
bool CheckNamedFile(ChainReading& reading, const std::string& namingFile, const std::string& key,
                    const std::string& path, const std::string& consequence) {
  if (FileOpens(path)) return true;
  const int line = KeyedRecordLine(namingFile, key);
  if (line == 0) {
    reading.report.Add(
        namingFile, 0,
        "no " + key + " record: " + consequence + SeeReference(ReferenceSection::kConfiguration));
  } else {
    reading.report.Add(namingFile, line + 2,
                       key + " names '" + ReportedName(path) + "', which cannot be opened: " +
                           consequence + SeeReference(ReferenceSection::kConfiguration));
  }
  // False lets ReadChain skip the reader of the file that did not open.
  return false;
}

// The value line of the record of `key` read last in `file`; 0 when the file has none.
int ValueLine(const ChainReading&, const std::string& file, const std::string& key) {
  const int line = KeyedRecordLine(file, key);
  // A missing record gives 0, which the report prints as a whole-file problem.
  return line == 0 ? 0 : line + 2;
}

// Only 1 (a window) and 0 (the full screen) open a screen.
void CheckWindowMode(const ChainReading& reading) {
  const EngineState& e = engine;
  // Any other value is reported against the application settings file's WINDOWMODE record.
  if (e.config.windowMode == 0 || e.config.windowMode == 1) return;
  reading.report.Add(e.config.appIniScriptPath,
                     ValueLine(reading, e.config.appIniScriptPath, k::kWindowMode),
                     k::kWindowMode + (" " + IntToText(e.config.windowMode)) +
                         " is neither 1 (a window) nor 0 (the full screen): orbix opens no "
                         "screen, and the game runs unseen, with no key to end it, unless the "
                         "player's own setting, --window or --fullscreen picks a screen" +
                         SeeReference(ReferenceSection::kConfiguration));
}

// The editor the map settings lead to: F9 sets BUILDMODE to 1 minus its value, and only
// "FREE" and "GRID" (upper case) name an editor; any other text draws nothing at all.
void CheckEditorSettings(const ChainReading& reading) {
  const EngineState& e = engine;
  CheckReport& report = reading.report;
  const std::string& file = e.config.mapIniPath;
  // Any nonzero value counts as starting in the editor, including values other than 1.
  const bool startsInEditor = e.config.buildMode != 0;
  // Example: BUILDMODE 3 gives 1 - 3 = -2 after F9, then 3 again, so the value never reaches 0 or
  // 1.
  if (e.config.buildMode != 0 && e.config.buildMode != 1) {
    report.Add(
        file, ValueLine(reading, file, k::kBuildMode),
        k::kBuildMode + (" " + IntToText(e.config.buildMode)) +
            " starts the editor, but F9 sets it to 1 "
            "minus its value (" +
            IntToText(1 - e.config.buildMode) + ", then " + IntToText(e.config.buildMode) +
            " again): the game never starts, and the editor's "
            "keys and palette, which need 1, do nothing; use 0 (the game) or 1 (the editor)" +
            SeeReference(ReferenceSection::kConfiguration));
  }
  // The wording depends on whether the editor is reached at start or through F9.
  const std::string opened = startsInEditor ? "orbix starts in" : "F9 in the game opens";
  const int line = ValueLine(reading, file, k::kWorldMode);
  // GRID is reported although it is a valid name, because its editor places nothing.
  if (e.config.worldMode == world_mode::kGrid) {
    report.Add(file, line,
               k::kWorldMode + (" " + e.config.worldMode) + ": " + opened +
                   " the grid editor, which places nothing, whose "
                   "only command (L) empties the world, and which only Escape leaves; " +
                   world_mode::kFree + " is the editor that places objects" +
                   SeeReference(ReferenceSection::kConfiguration));
  } else if (e.config.worldMode != world_mode::kFree) {
    report.Add(file, line,
               (line ? k::kWorldMode + (" '" + e.config.worldMode + "' is neither ") +
                           world_mode::kFree + " nor " + world_mode::kGrid + " (upper case)"
                     : "no " + std::string(k::kWorldMode) + " record") +
                   ": " + (startsInEditor ? "orbix starts on" : "F9 in the game leads to") +
                   " a black screen that only Escape ends; " + world_mode::kFree +
                   " is the editor that places objects" +
                   SeeReference(ReferenceSection::kConfiguration));
  }
}

// A palette item is picked by a click strictly inside it: items narrower than 2 pixels take
// none, and the editor has no type to place.
void CheckPaletteItems(const ChainReading& reading) {
  const EngineState& e = engine;
  // Judged only when an editor is reachable, items are under 2 pixels, and the GUI file opens; a
  // GUI file that does not open is already reported by ReadChain with the same consequence.
  if ((e.config.worldMode != world_mode::kFree && e.config.worldMode != world_mode::kGrid) ||
      e.config.guiObjectSize >= 2 || !FileOpens(e.config.guiIniPath))
    return;
  const int line = ValueLine(reading, e.config.guiIniPath, k::kGuiObjectSize);
  reading.report.Add(e.config.guiIniPath, line,
                     (line ? k::kGuiObjectSize + (" " + IntToText(e.config.guiObjectSize))
                           : "no " + std::string(k::kGuiObjectSize) + " record (size 0)") +
                         ": no click picks a palette item that small, so the editor has no "
                         "type to place; 48 suits a screen of 1280 x 800" +
                         SeeReference(ReferenceSection::kConfiguration));
}

// The editor saves its world (F11) and keeps unsaved work in the development folder.
void CheckDevelopmentFolder(const ChainReading& reading) {
  const EngineState& e = engine;
  if (e.config.worldMode != world_mode::kFree) return;
  std::error_code code;
  // An empty development path is judged as the current directory.
  const std::string folder = ResolvePath(e.config.developePath.empty() ? "."
                                                                       : e.config.developePath);
  // An error from is_directory leaves it false, so a folder that cannot be examined is reported
  // too.
  if (std::filesystem::is_directory(FilesystemPath(folder), code)) return;
  reading.report.Add(
      e.config.appPathsFile, ValueLine(reading, e.config.appPathsFile, k::kDevelopePath),
      k::kDevelopePath + std::string(" names '") + ReportedName(e.config.developePath) +
          "', which is not a folder of the data set: the editor saves its "
          "world (F11) and keeps unsaved work there; make the folder" +
          SeeReference(ReferenceSection::kConfiguration));
}

// The order follows the engine's start-up. The application, paths and map settings files are
// needed, and a missing one ends the chain with false. The codec and GUI files are optional: when
// one is missing, only its reader is skipped.
bool ReadChain(ChainReading& reading) {
  EngineState& e = engine;
  const std::string fatal = "the program stops with an error box";
  // The root file is read without a check here, since CheckInsideWith has already confirmed it
  // opens.
  ReadRootIni(e.paths.iniFilePath);
  if (!CheckNamedFile(reading, e.paths.iniFilePath, k::kAppSettingsFile, e.config.appIniScriptPath,
                      fatal))
    return false;
  ReadAppSettings(e.config.appIniScriptPath);
  CheckWindowMode(reading);
  // The size is judged only for a window, from what NoteRecord kept (0 for a missing or unusable
  // record).
  if (e.config.windowMode == 1) {
    const std::string problem = ScreenSizeProblem(static_cast<float>(reading.width),
                                                  static_cast<float>(reading.height));
    if (!problem.empty())
      reading.report.Add(e.config.appIniScriptPath, 0,
                         "a window of " + std::to_string(reading.width) + " x " +
                             std::to_string(reading.height) + " cannot work (" + problem +
                             "); orbix opens " + std::to_string(kFallbackWindowWidth) + " x " +
                             std::to_string(kFallbackWindowHeight) +
                             SeeReference(ReferenceSection::kConfiguration));
  }
  if (!CheckNamedFile(reading, e.config.appIniScriptPath, k::kPathsFile, e.config.appPathsFile,
                      fatal))
    return false;
  ReadPathSettings(e.config.appPathsFile);
  if (CheckNamedFile(reading, e.config.appPathsFile, k::kCodecSettingsFile, e.config.codecsIniPath,
                     "file extensions stay empty"))
    ReadCodecSettings();
  if (CheckNamedFile(reading, e.config.appPathsFile, k::kGuiSettingsFile, e.config.guiIniPath,
                     "the editor's palette strip keeps its defaults, with items of size 0 "
                     "that no click picks"))
    ReadGuiSettings();
  if (!CheckNamedFile(reading, e.config.appPathsFile, k::kMapSettingsFile, e.config.mapIniPath,
                      fatal))
    return false;
  ReadMapSettings();
  CheckEditorSettings(reading);
  CheckPaletteItems(reading);
  CheckDevelopmentFolder(reading);
  return true;
}

}  // namespace

// The observer points at `reading`, a local, so it is removed before returning and no later read
// reports into it.
bool CheckConfiguration(CheckReport& report) {
  ChainReading reading{report};
  ObserveKeyedRecords(NoteRecord, &reading);
  const bool complete = ReadChain(reading);
  ObserveKeyedRecords(nullptr, nullptr);
  return complete;
}
