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
#include "runtime/base/path_resolve.h"
#include "runtime/base/text.h"
#include "runtime/base/text_file.h"
#include "state/engine_state.h"
#include "runtime/platform/file_system.h"

namespace {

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
  if (!record.setting) return;
  if (record.key == "CLEARCOLOUR" && !UsableColour(record.value)) {
    reading.report.Add(record.path, record.line + 2,
                       "CLEARCOLOUR: '" + record.value.substr(0, 40) +
                           "' is not a colour (red, green and blue from 0 to 255, such as 0,0,40); "
                           "the record is not used, and nothing clears the screen between frames" +
                           SeeReference(ReferenceSection::kConfiguration));
    return;
  }
  if (!IsSizeSetting(record.key)) return;
  const std::optional<int> size = UsableSize(record.value);
  if (!size) {
    reading.report.Add(
        record.path, record.line + 2,
        record.key + ": '" + record.value.substr(0, 40) +
            "' cannot work (0, negative, not a number or too large); the record is not used" +
            SeeReference(ReferenceSection::kConfiguration));
    return;
  }
  if (record.key == "WIDTH") reading.width = *size;
  if (record.key == "HEIGHT") reading.height = *size;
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
  return false;
}

// The value line of the record of `key` read last in `file`; 0 when the file has none.
int ValueLine(const ChainReading&, const std::string& file, const std::string& key) {
  const int line = KeyedRecordLine(file, key);
  return line == 0 ? 0 : line + 2;
}

// Only 1 (a window) and 0 (the full screen) open a screen.
void CheckWindowMode(const ChainReading& reading) {
  const EngineState& e = engine;
  if (e.windowMode == 0 || e.windowMode == 1) return;
  reading.report.Add(e.appIniScriptPath, ValueLine(reading, e.appIniScriptPath, "WINDOWMODE"),
                     "WINDOWMODE " + IntToText(e.windowMode) +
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
  const std::string& file = e.mapIniPath;
  const bool startsInEditor = e.buildMode != 0;
  if (e.buildMode != 0 && e.buildMode != 1) {
    report.Add(
        file, ValueLine(reading, file, "BUILDMODE"),
        "BUILDMODE " + IntToText(e.buildMode) +
            " starts the editor, but F9 sets it to 1 "
            "minus its value (" +
            IntToText(1 - e.buildMode) + ", then " + IntToText(e.buildMode) +
            " again): the game never starts, and the editor's "
            "keys and palette, which need 1, do nothing; use 0 (the game) or 1 (the editor)" +
            SeeReference(ReferenceSection::kConfiguration));
  }
  const std::string opened = startsInEditor ? "orbix starts in" : "F9 in the game opens";
  const int line = ValueLine(reading, file, "WORLDMODE");
  if (e.worldMode == "GRID") {
    report.Add(file, line,
               "WORLDMODE GRID: " + opened +
                   " the grid editor, which places nothing, whose "
                   "only command (L) empties the world, and which only Escape leaves; FREE is the "
                   "editor that places objects" +
                   SeeReference(ReferenceSection::kConfiguration));
  } else if (e.worldMode != "FREE") {
    report.Add(file, line,
               (line ? "WORLDMODE '" + e.worldMode + "' is neither FREE nor GRID (upper case)"
                     : std::string("no WORLDMODE record")) +
                   ": " + (startsInEditor ? "orbix starts on" : "F9 in the game leads to") +
                   " a black screen that only Escape ends; FREE is the editor that places "
                   "objects" +
                   SeeReference(ReferenceSection::kConfiguration));
  }
}

// A palette item is picked by a click strictly inside it: items narrower than 2 pixels take
// none, and the editor has no type to place.
void CheckPaletteItems(const ChainReading& reading) {
  const EngineState& e = engine;
  if ((e.worldMode != "FREE" && e.worldMode != "GRID") || e.guiObjectSize >= 2 ||
      !FileOpens(e.guiIniPath))
    return;
  const int line = ValueLine(reading, e.guiIniPath, "GUIOBJECTSIZE");
  reading.report.Add(e.guiIniPath, line,
                     (line ? "GUIOBJECTSIZE " + IntToText(e.guiObjectSize)
                           : std::string("no GUIOBJECTSIZE record (size 0)")) +
                         ": no click picks a palette item that small, so the editor has no "
                         "type to place; 48 suits a screen of 1280 x 800" +
                         SeeReference(ReferenceSection::kConfiguration));
}

// The editor saves its world (F11) and keeps unsaved work in the development folder.
void CheckDevelopmentFolder(const ChainReading& reading) {
  const EngineState& e = engine;
  if (e.worldMode != "FREE") return;
  std::error_code code;
  const std::string folder = ResolvePath(e.developePath.empty() ? "." : e.developePath);
  if (std::filesystem::is_directory(FilesystemPath(folder), code)) return;
  reading.report.Add(e.appPathsFile, ValueLine(reading, e.appPathsFile, "DEVELOPEPATH"),
                     "DEVELOPEPATH names '" + ReportedName(e.developePath) +
                         "', which is not a folder of the data set: the editor saves its "
                         "world (F11) and keeps unsaved work there; make the folder" +
                         SeeReference(ReferenceSection::kConfiguration));
}

bool ReadChain(ChainReading& reading) {
  EngineState& e = engine;
  const std::string fatal = "the program stops with an error box";
  ReadRootIni(e.iniFilePath);
  if (!CheckNamedFile(reading, e.iniFilePath, "DEFAULTINISCRIPT", e.appIniScriptPath, fatal))
    return false;
  ReadAppSettings(e.appIniScriptPath);
  CheckWindowMode(reading);
  if (e.windowMode == 1) {
    const std::string problem = ScreenSizeProblem(static_cast<float>(reading.width),
                                                  static_cast<float>(reading.height));
    if (!problem.empty())
      reading.report.Add(e.appIniScriptPath, 0,
                         "a window of " + std::to_string(reading.width) + " x " +
                             std::to_string(reading.height) + " cannot work (" + problem +
                             "); orbix opens 640 x 480" +
                             SeeReference(ReferenceSection::kConfiguration));
  }
  if (!CheckNamedFile(reading, e.appIniScriptPath, "APPINIFILE", e.appPathsFile, fatal))
    return false;
  ReadPathSettings(e.appPathsFile);
  if (CheckNamedFile(reading, e.appPathsFile, "CODECS", e.codecsIniPath,
                     "file extensions stay empty"))
    ReadCodecSettings();
  if (CheckNamedFile(reading, e.appPathsFile, "GUIINI", e.guiIniPath,
                     "the editor's palette strip keeps its defaults, with items of size 0 "
                     "that no click picks"))
    ReadGuiSettings();
  if (!CheckNamedFile(reading, e.appPathsFile, "MAPENV", e.mapIniPath, fatal)) return false;
  ReadMapSettings();
  CheckEditorSettings(reading);
  CheckPaletteItems(reading);
  CheckDevelopmentFolder(reading);
  return true;
}

}  // namespace

bool CheckConfiguration(CheckReport& report) {
  ChainReading reading{report};
  ObserveKeyedRecords(NoteRecord, &reading);
  const bool complete = ReadChain(reading);
  ObserveKeyedRecords(nullptr, nullptr);
  return complete;
}
