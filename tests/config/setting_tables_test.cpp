// The configuration chain's keys come from one table per file: what the readers apply, the
// checker's bounds and the reference's words all hang on its rows.
#include "config/setting_tables.h"

#include <gtest/gtest.h>

#include <regex>
#include <set>
#include <string>

#include "config/setting_keys.h"
#include "state/engine_state.h"

namespace {

// A key found in two files would be read by both with one meaning in the reference.
TEST(SettingTables, EveryKeyIsInOneFileOnlyAndHasWords) {
  std::set<std::string> seen;
  for (const SettingsFile& file : ConfigurationFiles()) {
    EXPECT_FALSE(file.keys.empty()) << file.title;
    for (const KeyedSetting& setting : file.keys) {
      EXPECT_TRUE(seen.insert(setting.key).second) << setting.key << " in " << file.title;
      EXPECT_STRNE(setting.words, "") << setting.key;
    }
  }
}

// The words name other keys in `backquotes`; each must be a key of the chain (or a value
// a key takes), so a renamed key cannot leave the reference pointing at nothing.
TEST(SettingTables, TheKeysTheWordsNameExist) {
  std::set<std::string> known = {world_mode::kFree, world_mode::kGrid};
  for (const SettingsFile& file : ConfigurationFiles())
    for (const KeyedSetting& setting : file.keys) known.insert(setting.key);
  const std::regex named("`([A-Z][A-Z0-9]+)`");
  int references = 0;
  for (const SettingsFile& file : ConfigurationFiles())
    for (const KeyedSetting& setting : file.keys) {
      const std::string words = setting.words;
      for (auto it = std::sregex_iterator(words.begin(), words.end(), named);
           it != std::sregex_iterator(); ++it, ++references)
        EXPECT_TRUE(known.contains((*it)[1].str())) << (*it)[1].str() << " in " << setting.key;
    }
  EXPECT_GT(references, 5);
}

struct BoundCase {
  SettingBound bound;
  const char* refused;  // left unused: the engine keeps what it had
  const char* taken;
};

// The bound a row declares is the one its reader keeps: the checker judges the value by it,
// and start-up must then leave the setting alone, or the two would tell different stories.
TEST(SettingTables, ARowsBoundIsWhatItsReaderRefuses) {
  const BoundCase cases[] = {
      {SettingBound::kScreenSize, "0", "800"},
      {SettingBound::kScreenSize, "1e40", "12"},
      {SettingBound::kColour, "300,0,0", "0,0,40"},
      {SettingBound::kColour, "blue", "1 2 3"},
  };
  int bounded = 0;
  for (const SettingsFile& file : ConfigurationFiles())
    for (const KeyedSetting& setting : file.keys)
      for (const BoundCase& c : cases) {
        if (setting.bound != c.bound) continue;
        ++bounded;
        engine = EngineState{};
        SetStartValues();
        const EngineState start = engine;
        setting.apply(c.refused);
        EXPECT_TRUE(engine == start) << setting.key << " took " << c.refused;
        setting.apply(c.taken);
        EXPECT_FALSE(engine == start) << setting.key << " did not take " << c.taken;
      }
  engine = EngineState{};
  EXPECT_GE(bounded, 10);  // four sizes and the colour, two values each
}

}  // namespace
