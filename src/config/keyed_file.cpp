/*
 * Reads four-line keyed records, matches each key against a caller's table, reports maker problems
 * and applies the known settings. ReadRecords serves both entry points: ReadKeyedFile applies and
 * calls the observer, while ReportKeyedFileProblems only reports and then restores
 * engine.paths.iniKey. Each key line passes through engine.paths.iniKey, which FindSetting reads,
 * so it must be stored there before the lookup. KeyLines, kept for the whole process, is cleared
 * for a file at each reading that opens it; it feeds duplicate reports and KeyedRecordLine.
 */
#include "config/keyed_file.h"

#include <map>
#include <string_view>
#include <vector>

#include "config/setting_bounds.h"
#include "runtime/base/closest_word.h"
#include "runtime/base/text.h"
#include "runtime/base/text_file.h"
#include "state/engine_state.h"
#include "state/maker_problems.h"
#include "state/reference_sections.h"

namespace {

// One observer at a time, shared by every reading until it is replaced.
KeyedRecordObserver recordObserver = nullptr;
void* recordObserverContext = nullptr;

// A linear byte-for-byte search; the first entry with the key wins.
const KeyedSetting* FindSetting(std::span<const KeyedSetting> settings) {
  for (const KeyedSetting& setting : settings)
    if (engine.paths.iniKey == setting.key) return &setting;
  return nullptr;
}

// Per file, the line of the record each key was last read from.
std::map<std::string, std::map<std::string, int>>& KeyLines() {
  static std::map<std::string, std::map<std::string, int>> lines;
  return lines;
}

std::string UnknownKeyText(const std::string& key, std::span<const KeyedSetting> settings) {
  std::vector<std::string_view> known;
  for (const KeyedSetting& setting : settings) known.push_back(setting.key);
  // An empty result from ClosestWord leaves out the suggestion.
  const std::string meant = ClosestWord(key, known);
  return "unknown key '" + key + "'" + (meant.empty() ? "" : " (did you mean " + meant + "?)") +
         ": record skipped" + SeeReference(ReferenceSection::kConfiguration);
}

// What the maker is told about one record; the record is applied (or not) as before.
void ReportRecord(const std::string& path, int line, const std::string& key,
                  const std::string& value, const KeyedSetting* setting,
                  std::span<const KeyedSetting> settings) {
  if (!setting) {
    ReportMakerProblem(path, line, UnknownKeyText(key, settings));
    return;
  }
  // operator[] creates the file's map on its first record.
  std::map<std::string, int>& lines = KeyLines()[path];
  if (auto earlier = lines.find(key); earlier != lines.end()) {
    ReportMakerProblem(path, line,
                       key + " given again (also on line " + std::to_string(earlier->second) +
                           "): the last one wins" + SeeReference(ReferenceSection::kConfiguration));
  }
  lines[key] = line;
  if (ValueTooLong(*setting, value)) {
    ReportMakerProblem(path, line + 2,
                       key + ": a value longer than " + IntToText(kLongestNameOrNumber / 1024) +
                           " KiB; the record is not used");
    return;
  }
  // A size that cannot work is the size check's to tell (setting_bounds.h).
  const bool unusableSize = setting->bound == SettingBound::kScreenSize && !UsableSize(value);
  // A screen size that cannot work is left to the size check, so it is not also reported here as a
  // non-number.
  if (setting->number && !IsWholeNumber(value) && !unusableSize) {
    ReportMakerProblem(path, line + 2,
                       key + ": '" + value + "' is not a whole number; read as " +
                           IntToText(TextToInt(value)) +
                           SeeReference(ReferenceSection::kConfiguration));
  }
}

}  // namespace

int KeyedRecordLine(const std::string& path, const std::string& key) {
  const auto file = KeyLines().find(path);
  if (file == KeyLines().end()) return 0;
  const auto found = file->second.find(key);
  return found == file->second.end() ? 0 : found->second;
}

void ObserveKeyedRecords(KeyedRecordObserver observer, void* context) {
  recordObserver = observer;
  recordObserverContext = context;
}

bool ValueTooLong(const KeyedSetting& setting, const std::string& value) {
  return !setting.prose && value.size() > kLongestNameOrNumber;
}

namespace {

// With `apply` false the records are read and told about, and the engine is left alone.
int ReadRecords(const std::string& path, std::span<const KeyedSetting> settings, bool apply) {
  TextFile file = TextFile::OpenForRead(path);
  if (!file) return 0;
  // Cleared before reading, so "given again" only counts repeats within this one reading.
  KeyLines()[path].clear();
  for (int line = 1; !file.AtEnd(); line += 4) {
    engine.paths.iniKey = file.ReadLine();
    file.ReadLine();
    const std::string value = file.ReadLine();
    file.ReadLine();
    const KeyedSetting* setting = FindSetting(settings);
    ReportRecord(path, line, engine.paths.iniKey, value, setting, settings);
    if (!apply) continue;
    // An over-long value reaches the observer with a null setting and is not applied.
    if (setting && ValueTooLong(*setting, value)) setting = nullptr;
    if (recordObserver)
      recordObserver({path, line, engine.paths.iniKey, value, setting}, recordObserverContext);
    if (setting) setting->apply(value);
  }
  // No configuration file stays open between readers.
  file.Close();
  return 1;
}

}  // namespace

int ReadKeyedFile(const std::string& path, std::span<const KeyedSetting> settings) {
  return ReadRecords(path, settings, true);
}

int ReportKeyedFileProblems(const std::string& path, std::span<const KeyedSetting> settings) {
  // ReadRecords overwrites iniKey with every key line, so the caller's value is saved and put
  // back.
  const std::string key = engine.paths.iniKey;
  const int opened = ReadRecords(path, settings, false);
  engine.paths.iniKey = key;
  return opened;
}
