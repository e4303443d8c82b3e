#include "config/keyed_file.h"

#include "engine/engine_state.h"
#include "runtime/base/text_file.h"

namespace {

void ApplyRecord(std::span<const KeyedSetting> settings, const std::string& value) {
  for (const KeyedSetting& setting : settings) {
    if (engine.iniKey == setting.key) {
      setting.apply(value);
      return;
    }
  }
}

}  // namespace

int ReadKeyedFile(const std::string& path, std::span<const KeyedSetting> settings) {
  if (!OpenTextForRead(0, path)) return 0;
  while (!AtEndOfFile(0)) {
    engine.iniKey = ReadTextLine(0);
    ReadTextLine(0);
    const std::string value = ReadTextLine(0);
    ReadTextLine(0);
    ApplyRecord(settings, value);
  }
  // Every reader uses file number 0; closing it here keeps no configuration file open
  // between readers.
  CloseTextFile(0);
  return 1;
}
