#include "config/player_settings.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <sstream>

#include "runtime/base/scratch_directory.h"

namespace {

TEST(PlayerSettingsTest, EveryKeyIsReadAndCommentsAndBlankLinesAreSkipped) {
  std::vector<SettingsProblem> problems;
  const PlayerSettings s = ParsePlayerSettings(
      "# my settings\n"
      "\n"
      "fullscreen = yes\r\n"
      "  window_width=1024\n"
      "window_height = 640  \n"
      "  ; old style comment\n"
      "music_volume = 30\n"
      "effects_volume = 0\n"
      "mute = ON\n"
      "grab_pointer = false\n"
      "pause_on_focus_loss = 1\n"
      "aspect = Keep\n"
      "music_volume = 40",   // the last one wins, even without a final newline
      problems);
  EXPECT_TRUE(problems.empty());
  EXPECT_EQ(s.fullscreen, true);
  EXPECT_EQ(s.windowWidth, 1024);
  EXPECT_EQ(s.windowHeight, 640);
  EXPECT_EQ(s.musicVolume, 40);
  EXPECT_EQ(s.effectsVolume, 0);
  EXPECT_TRUE(s.mute);
  EXPECT_EQ(s.grabPointer, false);
  EXPECT_EQ(s.pauseOnFocusLoss, true);
  EXPECT_TRUE(s.keepAspect);
}

TEST(PlayerSettingsTest, EachBadLineIsReportedWithItsNumberAndTheRestIsUsed) {
  struct Case {
    const char* line;
    const char* said;
  };
  const Case cases[] = {
      {"volume = 3", "unknown setting 'volume'"},
      {"Fullscreen = true", "unknown setting 'Fullscreen'"},
      {"fullscreen = maybe", "'fullscreen' needs true or false, not 'maybe'"},
      {"music_volume = 101", "'music_volume' needs a whole number from 0 to 100, not '101'"},
      {"effects_volume = -1", "from 0 to 100, not '-1'"},
      {"effects_volume = 5 0", "not '5 0'"},
      {"window_width = 0", "from 1 to 16384, not '0'"},
      {"window_height =", "not ''"},
      {"mute", "expected 'key = value', not 'mute'"},
      {"aspect = 16:10", "'aspect' needs keep or stretch, not '16:10'"},
  };
  for (const Case& c : cases) {
    std::vector<SettingsProblem> problems;
    const PlayerSettings s =
        ParsePlayerSettings(std::string("# top\nmusic_volume = 7\n") + c.line + "\nmute = true\n", problems);
    ASSERT_EQ(problems.size(), 1u) << c.line;
    EXPECT_EQ(problems[0].line, 3) << c.line;
    EXPECT_NE(problems[0].message.find(c.said), std::string::npos) << problems[0].message;
    EXPECT_EQ(s.musicVolume, 7) << c.line;
    EXPECT_TRUE(s.mute) << c.line;
    EXPECT_EQ(s.windowWidth, 0) << c.line;
    EXPECT_FALSE(s.fullscreen.has_value()) << c.line;
  }
}

TEST(PlayerSettingsTest, SettingAValueKeepsEveryOtherLine) {
  struct Case {
    const char* before;
    const char* after;
  };
  const Case cases[] = {
      {"", "mute = true\n"},
      {"# mine\nzoom = 3\n", "# mine\nzoom = 3\nmute = true\n"},
      {"# mine\nzoom = 3", "# mine\nzoom = 3\nmute = true\n"},
      {"mute=false   \n# after\n", "mute = true\n# after\n"},
      {"mute = false\r\nmusic_volume = 5\r\n", "mute = true\r\nmusic_volume = 5\r\n"},
      {"mute = false\nmute = false\n", "mute = false\nmute = true\n"},
      {"# mute = false\n", "# mute = false\nmute = true\n"},
      {"muted = false\n", "muted = false\nmute = true\n"},
  };
  for (const Case& c : cases)
    EXPECT_EQ(SetSettingInText(c.before, "mute", "true"), c.after) << c.before;
}

class PlayerSettingsFileTest : public testing::Test {
 protected:
  void SetUp() override {
    const char* saved = std::getenv("XDG_CONFIG_HOME");
    saved_ = saved ? saved : "";
    setenv("XDG_CONFIG_HOME", config_.Path().c_str(), 1);
  }
  void TearDown() override { setenv("XDG_CONFIG_HOME", saved_.c_str(), 1); }
  ScratchDirectory config_;
  std::string saved_;
};

TEST_F(PlayerSettingsFileTest, ProblemsNameTheFileAndLine) {
  config_.Put("orbix/orbix.conf", "music_volume = 20\nbogus = 1\n");
  std::ostringstream report;
  EXPECT_EQ(LoadPlayerSettings(report).musicVolume, 20);
  EXPECT_EQ(report.str(), config_.Path() + "orbix/orbix.conf:2: unknown setting 'bogus'\n");
}

TEST_F(PlayerSettingsFileTest, RecordingMakesTheFileAndThenChangesOnlyItsLine) {
  RecordPlayerSetting("fullscreen", "true");
  EXPECT_EQ(config_.Take("orbix/orbix.conf"), "fullscreen = true\n");
  config_.Put("orbix/orbix.conf", "# keep me\nfullscreen = true\nfuture_key = x\n");
  RecordPlayerSetting("fullscreen", "false");
  EXPECT_EQ(config_.Take("orbix/orbix.conf"), "# keep me\nfullscreen = false\nfuture_key = x\n");
  EXPECT_EQ(config_.EntryCount(), 1u);
  EXPECT_EQ(PlayerSettingsPath(), std::filesystem::path(config_.Path()) / "orbix" / "orbix.conf");
}

TEST_F(PlayerSettingsFileTest, WithoutXdgConfigHomeTheFileIsUnderHome) {
  unsetenv("XDG_CONFIG_HOME");
  const char* home = std::getenv("HOME");
  const std::string saved = home ? home : "";
  setenv("HOME", "/home/player", 1);
  EXPECT_EQ(PlayerSettingsPath(), std::filesystem::path("/home/player/.config/orbix/orbix.conf"));
  setenv("XDG_CONFIG_HOME", "relative", 1);
  EXPECT_EQ(PlayerSettingsPath(), std::filesystem::path("/home/player/.config/orbix/orbix.conf"));
  setenv("HOME", saved.c_str(), 1);
}

}  // namespace
