#include "check/config_check.h"

#include <map>
#include <optional>
#include <string>

#include "config/app_config.h"
#include "config/keyed_file.h"
#include "config/map_settings.h"
#include "config/setting_bounds.h"
#include "runtime/base/text.h"
#include "runtime/base/text_file.h"
#include "state/engine_state.h"

namespace {

struct ChainReading {
  CheckReport& report;
  // Per file and key: the line of the record read last.
  std::map<std::string, std::map<std::string, int>> keyLines;
  // The window's size as the records give it, before start-up would replace one that
  // cannot work.
  int width = 0, height = 0;
};

bool IsSizeKey(const std::string& key) {
  return key == "RESBASEW" || key == "RESBASEH" || key == "WIDTH" || key == "HEIGHT";
}

// False, after the report, for a size the engine does not use.
bool NoteSize(ChainReading& reading, const KeyedRecord& record) {
  const std::optional<int> size = UsableSize(record.value);
  if (!size) {
    reading.report.Add(record.path, record.line + 2,
                       record.key + ": '" + record.value.substr(0, 40) +
                           "' cannot work (0, negative, not a number or too large); the record is not used");
    return false;
  }
  if (record.key == "WIDTH") reading.width = *size;
  if (record.key == "HEIGHT") reading.height = *size;
  return true;
}

void NoteRecord(const KeyedRecord& record, void* context) {
  ChainReading& reading = *static_cast<ChainReading*>(context);
  CheckReport& report = reading.report;
  std::map<std::string, int>& lines = reading.keyLines[record.path];
  if (!record.setting) {
    report.Add(record.path, record.line, "unknown key '" + record.key + "': record skipped");
    return;
  }
  if (auto earlier = lines.find(record.key); earlier != lines.end()) {
    report.Add(record.path, record.line,
               record.key + " given again (also on line " + std::to_string(earlier->second) +
                   "): the last one wins");
  }
  lines[record.key] = record.line;
  if (ValueTooLong(*record.setting, record.value)) {
    report.Add(record.path, record.line + 2,
               record.key + ": a value longer than 4 KiB; the record is not used");
    return;
  }
  if (IsSizeKey(record.key) && !NoteSize(reading, record)) return;
  if (record.setting->number && !IsWholeNumber(record.value)) {
    report.Add(record.path, record.line + 2,
               record.key + ": '" + record.value + "' is not a whole number; read as " +
                   IntToText(TextToInt(record.value)));
  }
}

// Reports a file named by `key` in `namingFile` that cannot be opened; true when it opens.
bool CheckNamedFile(ChainReading& reading, const std::string& namingFile, const std::string& key,
                    const std::string& path, const std::string& consequence) {
  if (FileOpens(path)) return true;
  auto& lines = reading.keyLines[namingFile];
  auto found = lines.find(key);
  if (found == lines.end()) {
    reading.report.Add(namingFile, 0, "no " + key + " record: " + consequence);
  } else {
    reading.report.Add(namingFile, found->second + 2,
                       key + " names '" + ReportedName(path) + "', which cannot be opened: " +
                           consequence);
  }
  return false;
}

bool ReadChain(ChainReading& reading) {
  EngineState& e = engine;
  const std::string fatal = "the program stops with an error box";
  ReadRootIni(e.iniFilePath);
  if (!CheckNamedFile(reading, e.iniFilePath, "DEFAULTINISCRIPT", e.appIniScriptPath, fatal))
    return false;
  ReadAppSettings(e.appIniScriptPath);
  if (e.windowMode == 1) {
    const std::string problem = ScreenSizeProblem(static_cast<float>(reading.width),
                                                  static_cast<float>(reading.height));
    if (!problem.empty())
      reading.report.Add(e.appIniScriptPath, 0,
                         "a window of " + std::to_string(reading.width) + " x " +
                             std::to_string(reading.height) + " cannot work (" + problem +
                             "); orbix opens 640 x 480");
  }
  if (!CheckNamedFile(reading, e.appIniScriptPath, "APPINIFILE", e.appPathsFile, fatal))
    return false;
  ReadPathSettings(e.appPathsFile);
  if (CheckNamedFile(reading, e.appPathsFile, "CODECS", e.codecsIniPath,
                     "file extensions stay empty"))
    ReadCodecSettings();
  if (CheckNamedFile(reading, e.appPathsFile, "GUIINI", e.guiIniPath,
                     "the editor's palette strip keeps its defaults"))
    ReadGuiSettings();
  if (!CheckNamedFile(reading, e.appPathsFile, "MAPENV", e.mapIniPath, fatal)) return false;
  ReadMapSettings();
  return true;
}

}  // namespace

bool CheckConfiguration(CheckReport& report) {
  ChainReading reading{report, {}};
  ObserveKeyedRecords(NoteRecord, &reading);
  const bool complete = ReadChain(reading);
  ObserveKeyedRecords(nullptr, nullptr);
  return complete;
}
