#pragma once
// The keyed-record format shared by every configuration file: records of four lines (key,
// ignored line, value, ignored line), keys compared byte for byte, records applied in file
// order so that a key given twice keeps its last value.
#include <span>
#include <string>

// What bounds a setting's value beyond its reading: a size of the screen or the design
// resolution, judged by what a screen can be, or a colour (setting_bounds.h).
enum class SettingBound : unsigned char { kNone, kScreenSize, kColour };

// One key a reader knows and what its value does to the engine state; `number` when the
// value is read as a decimal integer. Values are names or numbers, and one longer than
// kLongestNameOrNumber is refused, unless the setting is `prose` (a title, cut where it is
// shown). `shown` when the value changes only how the game is shown (the window, its
// title, the bars' colour), never what the world does: a replay plays on whatever it says.
// `words` tell designers what the value does (the data reference).
struct KeyedSetting {
  const char* key;
  void (*apply)(const std::string& value);
  bool number = false;
  bool prose = false;
  bool shown = false;
  SettingBound bound = SettingBound::kNone;
  const char* words = "";
};

// True when the record's value is too long for its setting.
bool ValueTooLong(const KeyedSetting& setting, const std::string& value);

// One record as read, for tools that report on a data set: the setting is null for a key
// the reader does not know. Lines count from 1.
struct KeyedRecord {
  const std::string& path;
  int line;
  const std::string& key;
  const std::string& value;
  const KeyedSetting* setting;
};
using KeyedRecordObserver = void (*)(const KeyedRecord& record, void* context);

// Every ReadKeyedFile calls the observer for each record until it is replaced; null stops.
void ObserveKeyedRecords(KeyedRecordObserver observer, void* context);

// The line of the record that the last reading of the file took `key` from; 0 when none.
int KeyedRecordLine(const std::string& path, const std::string& key);

// Reads the file as file number 0, applying each record whose key is in the table (the key
// line is left in engine.paths.iniKey). A record cut short by the end of the file reads its
// missing lines as empty. Unknown keys (with the known key nearest to each), keys given
// again and values that are not what their setting reads are reported as maker's problems.
// Returns 0 when the file cannot be opened, non-zero otherwise.
int ReadKeyedFile(const std::string& path, std::span<const KeyedSetting> settings);

// Reads the file as ReadKeyedFile does and reports its problems, but applies nothing: for a
// file changed while the program runs, whose values take effect at the next start. Returns
// 0 when the file cannot be opened.
int ReportKeyedFileProblems(const std::string& path, std::span<const KeyedSetting> settings);
