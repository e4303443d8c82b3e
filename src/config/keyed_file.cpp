#include "config/keyed_file.h"

#include <cstdio>

#include "runtime/base/text.h"
#include "runtime/base/text_file.h"
#include "state/engine_state.h"

namespace {

KeyedRecordObserver recordObserver = nullptr;
void* recordObserverContext = nullptr;

const KeyedSetting* FindSetting(std::span<const KeyedSetting> settings) {
  for (const KeyedSetting& setting : settings)
    if (engine.iniKey == setting.key) return &setting;
  return nullptr;
}

}  // namespace

void ObserveKeyedRecords(KeyedRecordObserver observer, void* context) {
  recordObserver = observer;
  recordObserverContext = context;
}

bool ValueTooLong(const KeyedSetting& setting, const std::string& value) {
  return !setting.prose && value.size() > kLongestNameOrNumber;
}

int ReadKeyedFile(const std::string& path, std::span<const KeyedSetting> settings) {
  if (!OpenTextForRead(0, path)) return 0;
  for (int line = 1; !AtEndOfFile(0); line += 4) {
    engine.iniKey = ReadTextLine(0);
    ReadTextLine(0);
    const std::string value = ReadTextLine(0);
    ReadTextLine(0);
    const KeyedSetting* setting = FindSetting(settings);
    if (setting && ValueTooLong(*setting, value)) {
      std::fprintf(stderr, "orbix: %s, line %d: the value of %s is longer than 4 KiB; record skipped\n",
                   path.c_str(), line + 2, setting->key);
      setting = nullptr;
    }
    if (recordObserver)
      recordObserver({path, line, engine.iniKey, value, setting}, recordObserverContext);
    if (setting) setting->apply(value);
  }
  // Every reader uses file number 0; closing it here keeps no configuration file open
  // between readers.
  CloseTextFile(0);
  return 1;
}
