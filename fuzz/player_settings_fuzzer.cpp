// The player's settings file: read as any text, then one setting recorded into it. A
// recorded value must be the one read back, whatever else the file holds.
#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

#include "config/player_settings.h"
#include "fuzz_support.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  std::vector<SettingsProblem> problems;
  ParsePlayerSettings(text, problems);
  const int volume = static_cast<int>(size % 101);
  const std::string changed = SetSettingInText(text, "music_volume", std::to_string(volume));
  problems.clear();
  if (ParsePlayerSettings(changed, problems).musicVolume != volume) std::abort();
  return 0;
}
